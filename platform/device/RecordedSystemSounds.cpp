/*
 * Hands out ids for files that libsndfile can open and logs each accepted play() as an event
 * instead of making a sound. An id comes from createSound() or from the built-in range.
 */
#include "platform/device/RecordedSystemSounds.h"

#include "platform/core/Application.h"
#include "platform/device/LoadedLibrary.h"
#include "platform/device/SndfileLibrary.h"

namespace qzv {

RecordedSystemSounds::RecordedSystemSounds(Application& app) : app_(app) {}

DeviceResult<SystemSoundId> RecordedSystemSounds::createSound(const std::filesystem::path& file) {
  auto sf = loadedLibrary<SndfileLibrary>();
  if (!sf) return DeviceError{sf.error()};
  // libsndfile expects a zeroed format when it opens a file for reading.
  SF_INFO info{};
  SNDFILE* sound = sf.value()->sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) return DeviceError{"not a sound file " + file.string() + ": " + sf.value()->sf_strerror(nullptr)};
  sf.value()->sf_close(sound);
  // Ids only count up, so a disposed one is not handed out again.
  SystemSoundId id = nextId_++;
  registered_.emplace(id, file);
  return id;
}

void RecordedSystemSounds::play(SystemSoundId id) {
  SoundEvent event;
  event.id = id;
  event.at = app_.now();
  if (id == SystemSound::vibrate) {
    event.kind = SoundEvent::Kind::vibration;
  } else if (auto found = registered_.find(id); found != registered_.end()) {
    event.file = found->second;
  } else if (id < SystemSound::firstBuiltIn || id > SystemSound::lastBuiltIn) {
    // Neither registered nor built-in, such as a disposed id: nothing is recorded.
    return;
  }
  events_.push_back(std::move(event));
}

}  // namespace qzv
