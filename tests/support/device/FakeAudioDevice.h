// An audio device for screen tests: makes fake recorders and players, or
// refuses with the scripted error, and records every request.
#pragma once

#include "platform/device/AudioDevice.h"
#include "tests/support/device/FakeAudioPlayer.h"
#include "tests/support/device/FakeAudioRecorder.h"
#include "platform/core/Application.h"
#include <vector>

namespace qzv::test {

class FakeAudioDevice final : public AudioDevice {
 public:
  explicit FakeAudioDevice(Application& app) : app_(app) {}
  // Errors that make the next recorders or players fail; empty to succeed.
  std::string recorderError;
  std::string playerError;

  DeviceResult<std::unique_ptr<AudioRecorder>> makeRecorder(const std::filesystem::path& file,
                                                           const RecordingFormat& format) override {
    recorderFiles.push_back(file);
    formats.push_back(format);
    if (!recorderError.empty()) return DeviceError{recorderError};
    auto recorder = std::make_unique<FakeAudioRecorder>(app_.clock());
    lastRecorder = recorder.get();
    return std::unique_ptr<AudioRecorder>(std::move(recorder));
  }
  DeviceResult<std::unique_ptr<AudioPlayer>> makePlayer(const std::filesystem::path& file) override {
    playerFiles.push_back(file);
    if (!playerError.empty()) return DeviceError{playerError};
    auto player = std::make_unique<FakeAudioPlayer>(&playersGone);
    lastPlayer = player.get();
    return std::unique_ptr<AudioPlayer>(std::move(player));
  }

  std::vector<std::filesystem::path> recorderFiles;
  std::vector<RecordingFormat> formats;
  std::vector<std::filesystem::path> playerFiles;
  FakeAudioRecorder* lastRecorder = nullptr;  // owned by the screen that made it
  FakeAudioPlayer* lastPlayer = nullptr;
  int playersGone = 0;  // players the screens have let go

 private:
  Application& app_;
};

}  // namespace qzv::test
