/*
 * Creates recorders and players after checking that they can work, so a bad format, folder, input
 * or sound file is reported as an error instead of an object. A recorder gets the opened audio
 * input and the application's clock. A player gets just a duration measured from the file and the
 * main loop to time it with.
 */
#include "platform/device/LocalAudioDevice.h"

#include "platform/device/DeviceFolders.h"
#include "platform/device/PcmFileRecorder.h"
#include "platform/device/LoadedLibrary.h"
#include "platform/device/SndfileLibrary.h"
#include "platform/device/TimedAudioPlayer.h"

#include "platform/core/Application.h"

#include <unistd.h>

namespace qzv {

std::string LocalAudioDevice::configuredInput(const Application& app) {
  std::string input = app.settings().textOr("audio_input", "tone:440");
  // rfind with position 0 tests for the prefix alone. These two forms are not paths and must not
  // be resolved against the data folder.
  if (input == "silence" || input.rfind("tone:", 0) == 0) return input;
  return DeviceFolders::resolve(input, app.dataDir()).string();
}

LocalAudioDevice::LocalAudioDevice(Application& app) : LocalAudioDevice(app, configuredInput(app)) {}

LocalAudioDevice::LocalAudioDevice(Application& app, std::string audioInput)
    : app_(app), audioInput_(std::move(audioInput)) {}

DeviceResult<std::unique_ptr<AudioRecorder>> LocalAudioDevice::makeRecorder(const std::filesystem::path& file,
                                                                           const RecordingFormat& format) {
  if (format.bitDepth != 16 || format.channels < 1 || format.channels > 2 || format.sampleRate < 8000 ||
      format.sampleRate > 192000)
    return DeviceError{"unsupported recording format: 16-bit linear PCM, 1 or 2 channels, 8000..192000 Hz"};
  std::error_code code;
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), code))
    return DeviceError{"cannot record into " + file.string() + ": its folder does not exist"};
  // A bare file name has an empty parent path, which access() would reject, so the current folder
  // is tested instead.
  auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (::access(folder.c_str(), W_OK) != 0)
    return DeviceError{"cannot record into " + file.string() + ": its folder is not writable"};
  // Opened with the recording's own rate and channel count, then moved into the recorder, which
  // owns it from there.
  auto input = AudioInput::open(audioInput_, format.sampleRate, format.channels);
  if (!input) return DeviceError{"no audio input: " + input.error()};
  return std::unique_ptr<AudioRecorder>(
      std::make_unique<PcmFileRecorder>(app_.clock(), file, format, std::move(input).value()));
}

DeviceResult<std::unique_ptr<AudioPlayer>> LocalAudioDevice::makePlayer(const std::filesystem::path& file) {
  auto sf = loadedLibrary<SndfileLibrary>();
  if (!sf) return DeviceError{sf.error()};
  SF_INFO info{};
  // Opened just to fill info and closed again below; the player does not keep the file open.
  SNDFILE* sound = sf.value()->sf_open(file.c_str(), SFM_READ, &info);
  // With no handle to ask, sf_strerror(nullptr) gives the reason of the failed open.
  if (!sound) return DeviceError{"cannot play " + file.string() + ": " + sf.value()->sf_strerror(nullptr)};
  sf.value()->sf_close(sound);
  if (info.samplerate <= 0) return DeviceError{"cannot play " + file.string() + ": no sample rate"};
  // The rate was checked above, so this cannot divide by zero. The cast keeps fractions: 66150
  // frames at 44100 Hz last 1.5 s.
  double duration = static_cast<double>(info.frames) / info.samplerate;
  return std::unique_ptr<AudioPlayer>(std::make_unique<TimedAudioPlayer>(app_.loop(), duration));
}

}  // namespace qzv
