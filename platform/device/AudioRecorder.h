// One audio recorder: records linear PCM into a file while it runs and
// meters the level of what it records. Made by the AudioDevice service; the
// screen that made it owns it. Main-loop thread only.
#pragma once

namespace qzv {

// The recording format: linear PCM only.
struct RecordingFormat {
  int sampleRate = 11025;
  int channels = 2;  // 1 or 2
  int bitDepth = 16;  // 16 only
  bool meteringEnabled = true;
};

class AudioRecorder {
 public:
  virtual ~AudioRecorder() = default;

  // Starts a recording that replaces the file. False when it cannot start.
  virtual bool record() = 0;
  // Ends the recording and completes the file. Harmless when not recording.
  virtual void stop() = 0;
  virtual bool isRecording() const = 0;
  // Seconds recorded so far; 0 when not recording.
  virtual double currentTime() const = 0;

  // Measures the level of what was recorded since the last update.
  virtual void updateMeters() = 0;
  // Level of `channel` at the last update, in dB from -160 (silence) to 0 (full scale).
  virtual float averagePower(int channel) const = 0;
  virtual float peakPower(int channel) const = 0;
};

}  // namespace qzv
