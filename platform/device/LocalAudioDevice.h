// This machine's audio: recorders take what the configured input "hears"
// (build setting "audio_input": a sound file path relative to the data
// folder, "tone:<hertz>" or "silence") and write CAF files; players read the
// duration of a WAV, CAF, MP3 or other file libsndfile opens and keep its
// time without producing sound. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/AudioDevice.h"

#include <string>

namespace qzv {

class Application;

class LocalAudioDevice final : public AudioDevice {
 public:
  explicit LocalAudioDevice(Application& app);
  LocalAudioDevice(Application& app, std::string audioInput);
  LocalAudioDevice(const LocalAudioDevice&) = delete;
  LocalAudioDevice& operator=(const LocalAudioDevice&) = delete;

  DeviceResult<std::unique_ptr<AudioRecorder>> makeRecorder(const std::filesystem::path& file,
                                                           const RecordingFormat& format) override;
  DeviceResult<std::unique_ptr<AudioPlayer>> makePlayer(const std::filesystem::path& file) override;

  // The input text of the build settings with a relative file resolved.
  static std::string configuredInput(const Application& app);

 private:
  Application& app_;
  std::string audioInput_;
};

}  // namespace qzv
