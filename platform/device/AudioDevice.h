// Makes the audio recorders and players of the screens. An Application
// service (app.install<AudioDevice>()); main-loop thread only.
#pragma once

#include "platform/device/AudioPlayer.h"
#include "platform/device/AudioRecorder.h"
#include "platform/device/DeviceResult.h"

#include <filesystem>
#include <memory>

namespace qzv {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A recorder that will write `file` in `format`, or why none can be made
  // (unsupported format, folder that cannot be written, no input).
  virtual DeviceResult<std::unique_ptr<AudioRecorder>> makeRecorder(const std::filesystem::path& file,
                                                                   const RecordingFormat& format) = 0;
  // A player on a sound file, or why the file cannot be played.
  virtual DeviceResult<std::unique_ptr<AudioPlayer>> makePlayer(const std::filesystem::path& file) = 0;
};

}  // namespace qzv
