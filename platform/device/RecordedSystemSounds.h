// This machine's system sounds: it has no speaker to play alert sounds on
// and no motor, so each sound played and each vibration is recorded as an
// event with its moment, which the window and tests read. Owned by the
// Application; main-loop thread only.
#pragma once

#include "platform/device/SystemSounds.h"

#include "platform/core/Clock.h"

#include <map>
#include <string>
#include <vector>

namespace qzv {

class Application;

struct SoundEvent {
  enum class Kind { sound, vibration };
  Kind kind = Kind::sound;
  SystemSoundId id = 0;
  std::filesystem::path file;  // registered sounds; empty for built-in ones
  TimePoint at;
};

class RecordedSystemSounds final : public SystemSounds {
 public:
  explicit RecordedSystemSounds(Application& app);
  RecordedSystemSounds(const RecordedSystemSounds&) = delete;
  RecordedSystemSounds& operator=(const RecordedSystemSounds&) = delete;

  DeviceResult<SystemSoundId> createSound(const std::filesystem::path& file) override;
  void play(SystemSoundId id) override;
  void dispose(SystemSoundId id) override { registered_.erase(id); }

  // Every sound and vibration played, oldest first.
  const std::vector<SoundEvent>& events() const { return events_; }

 private:
  Application& app_;
  std::map<SystemSoundId, std::filesystem::path> registered_;
  SystemSoundId nextId_ = 4096;
  std::vector<SoundEvent> events_;
};

}  // namespace qzv
