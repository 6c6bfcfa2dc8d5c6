// What the instant-messaging client needs of the phone's audio: recording a
// voice clip with a level meter, playing one, the proximity sensor, the
// earpiece or loudspeaker route and the new-message alert. The device
// services bridge their recorder and player to it; WavImAudioDevice is the
// stand-in of this machine. Owned by the client that uses it; main loop only.
#pragma once

#include "platform/im/ImError.h"

#include <filesystem>
#include <functional>

namespace qzv {

enum class ImAudioRoute { speaker, earpiece };

// The device's own reports, made on the main loop.
class ImAudioDeviceListener {
 public:
  virtual ~ImAudioDeviceListener() = default;
  virtual void audioDeviceDidChangeProximity(bool isNear) = 0;
  virtual void audioDeviceDidInterruptRecording() = 0;
};

class ImAudioDevice {
 public:
  using Finished = std::function<void(const ImFailure&)>;

  virtual ~ImAudioDevice() = default;

  // The listener of proximity and interruption reports, or nullptr.
  virtual void setListener(ImAudioDeviceListener* listener) = 0;

  // Starts recording into a new WAV file at `file` (its folder must exist).
  // Fails when a recording already runs.
  virtual ImFailure startRecording(const std::filesystem::path& file) = 0;
  // Ends the recording and completes the file; answers its length in seconds,
  // or recordingNotStarted when no recording runs.
  virtual ImResult<double> stopRecording() = 0;
  // Ends the recording and removes its file.
  virtual void cancelRecording() = 0;
  virtual bool isRecording() const = 0;
  // The peak level of the last 50 ms of the recording, 0 to 1.
  virtual double recordingPeakLevel() const = 0;

  // Plays a WAV file; `finished` runs when it has played to its end. Fails at
  // once when the file is no clip it can play. Stops a clip already playing.
  virtual ImFailure play(const std::filesystem::path& file, Finished finished) = 0;
  // Stops playback without calling its `finished`.
  virtual void stopPlaying() = 0;
  virtual bool isPlaying() const = 0;

  virtual void setProximityMonitoring(bool enabled) = 0;
  virtual void setRoute(ImAudioRoute route) = 0;
  virtual void playAlertSound() = 0;
  virtual void vibrate() = 0;
};

}  // namespace qzv
