// The system-sound service: sound files registered as sound ids, built-in
// sounds, and the vibration (id 4095), each played asynchronously. An
// Application service (app.install<SystemSounds>()); main-loop thread only.
#pragma once

#include "platform/device/DeviceResult.h"

#include <cstdint>
#include <filesystem>

namespace qzv {

using SystemSoundId = std::uint32_t;

struct SystemSound {
  static constexpr SystemSoundId vibrate = 4095;
  // Ids of the sounds the system has built in.
  static constexpr SystemSoundId firstBuiltIn = 1000;
  static constexpr SystemSoundId lastBuiltIn = 1999;
};

class SystemSounds {
 public:
  virtual ~SystemSounds() = default;
  // A new id for a sound file, or why it cannot be one (missing, not a sound).
  virtual DeviceResult<SystemSoundId> createSound(const std::filesystem::path& file) = 0;
  // Plays a registered or built-in sound, or vibrates for SystemSound::vibrate.
  // Unknown ids play nothing.
  virtual void play(SystemSoundId id) = 0;
  virtual void dispose(SystemSoundId id) = 0;
};

}  // namespace qzv
