// The audio device of this machine, which has no microphone, speaker or
// proximity sensor the client can use. Recording takes its sound from a WAV
// file (looped) or, without one, from a generated tone whose loudness swells
// and fades twice a second, for as long as the recording is held on the
// client's clock; the level meter reads those samples. Playback reads the
// clip's length and reports its end after that time on the main loop. The
// proximity sensor never reports, the route changes nothing audible, and the
// alert sound and vibration are only written to the debug log.
//
// Owned by the client; main loop only.
#pragma once

#include "platform/core/Application.h"
#include "platform/im/ImAudioDevice.h"
#include "platform/im/WavFile.h"

#include <filesystem>
#include <optional>

namespace qzv {

class WavImAudioDevice final : public ImAudioDevice {
 public:
  static constexpr int sampleRate = 8000;

  // `source`: the WAV file recordings take their sound from; a tone when none
  // is given or it cannot be read (logged).
  explicit WavImAudioDevice(Application& app, std::optional<std::filesystem::path> source = std::nullopt);
  ~WavImAudioDevice() override;
  WavImAudioDevice(const WavImAudioDevice&) = delete;
  WavImAudioDevice& operator=(const WavImAudioDevice&) = delete;

  // Nothing here interrupts a recording or senses proximity: no reports come.
  void setListener(ImAudioDeviceListener*) override {}
  ImFailure startRecording(const std::filesystem::path& file) override;
  ImResult<double> stopRecording() override;
  void cancelRecording() override;
  bool isRecording() const override { return recording_.has_value(); }
  double recordingPeakLevel() const override;
  ImFailure play(const std::filesystem::path& file, Finished finished) override;
  void stopPlaying() override;
  bool isPlaying() const override { return playTimer_ != 0; }
  void setProximityMonitoring(bool) override {}
  void setRoute(ImAudioRoute) override {}
  void playAlertSound() override;
  void vibrate() override;

 private:
  struct Recording {
    std::filesystem::path file;
    TimePoint start;
  };
  std::size_t samplesSoFar() const;
  std::int16_t sampleAt(std::size_t index) const;

  Application& app_;
  std::optional<WavClip> source_;
  std::optional<Recording> recording_;
  TimerId playTimer_ = 0;
};

}  // namespace qzv
