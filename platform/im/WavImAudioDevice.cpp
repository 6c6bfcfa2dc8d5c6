/*
 * Simulates recording and playback from the application's clock and main loop. A recording in
 * progress is just a path and a start time: the number of samples follows from the time elapsed
 * and each sample is computed from its index, so the level meter and the saved clip agree. The
 * clip is written when stopRecording is called. Playback is one timer as long as the clip, and its
 * nonzero id is what marks the device as playing.
 */
#include "platform/im/WavImAudioDevice.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qzv {

WavImAudioDevice::WavImAudioDevice(Application& app, std::optional<std::filesystem::path> source) : app_(app) {
  if (!source) return;
  source_ = WavFile::read(*source);
  // An empty clip is dropped as well, since sampleAt takes a remainder by the number of source
  // samples.
  if (!source_ || source_->samples.empty()) {
    source_.reset();
    app_.log().warning("voice source is no 16-bit PCM WAV file; recording a tone instead");
  }
}

// The playback timer's callback holds this object, so it must be cancelled before the object goes.
WavImAudioDevice::~WavImAudioDevice() { stopPlaying(); }

// The file is not touched yet; a path that cannot be written is reported by stopRecording.
ImFailure WavImAudioDevice::startRecording(const std::filesystem::path& file) {
  if (recording_) return ImError::make(ImErrorCode::recordingFailed, "a recording is already running");
  recording_ = Recording{file, app_.now()};
  return std::nullopt;
}

// Needs a running recording. 250,000 microseconds give 250,000 * 8000 / 1,000,000 = 2000 samples;
// a clock that went back gives none.
std::size_t WavImAudioDevice::samplesSoFar() const {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(app_.now() - recording_->start).count();
  if (elapsed <= 0) return 0;
  return static_cast<std::size_t>(elapsed * sampleRate / 1'000'000);
}

std::int16_t WavImAudioDevice::sampleAt(std::size_t index) const {
  if (source_) {
    // The source is taken at its own rate: index counts our output samples.
    auto at = static_cast<std::size_t>(static_cast<double>(index) * source_->sampleRate / sampleRate);
    // The remainder loops the source: with 24,000 samples at 16,000 Hz, output sample 16,000 maps
    // to 32,000 and wraps to 8,000.
    return source_->samples[at % source_->samples.size()];
  }
  double t = static_cast<double>(index) / sampleRate;
  // Loudness runs from 0.05 at the start to 0.95 after a quarter of a second and back, so the
  // product below stays within 16 bits.
  double loudness = 0.5 - 0.45 * std::cos(2 * std::numbers::pi * 2 * t);
  return static_cast<std::int16_t>(32767 * loudness * std::sin(2 * std::numbers::pi * 440 * t));
}

double WavImAudioDevice::recordingPeakLevel() const {
  if (!recording_) return 0;
  std::size_t end = samplesSoFar();
  // The level covers the last 400 samples, a twentieth of a second, or fewer at the start of a
  // recording.
  std::size_t window = sampleRate / 20;
  std::size_t begin = end > window ? end - window : 0;
  int peak = 0;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(static_cast<int>(sampleAt(i))));
  return peak / 32767.0;
}

ImResult<double> WavImAudioDevice::stopRecording() {
  if (!recording_) return ImError::make(ImErrorCode::recordingNotStarted, "recording has not started");
  WavClip clip;
  clip.sampleRate = sampleRate;
  std::size_t count = samplesSoFar();
  clip.samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) clip.samples.push_back(sampleAt(i));
  // The recording ends before the write, so a failed write still leaves the device free to record
  // again.
  auto file = recording_->file;
  recording_.reset();
  if (!WavFile::write(file, clip)) return ImError::make(ImErrorCode::recordingFailed, "cannot write the clip");
  return clip.seconds();
}

void WavImAudioDevice::cancelRecording() {
  if (!recording_) return;
  // Removing a file that does not exist is no error, and other failures are ignored: a cancel has
  // no way to report them.
  std::error_code ignored;
  std::filesystem::remove(recording_->file, ignored);
  recording_.reset();
}

ImFailure WavImAudioDevice::play(const std::filesystem::path& file, Finished finished) {
  auto clip = WavFile::read(file);
  if (!clip) return ImError::make(ImErrorCode::playbackFailed, "not a playable clip");
  // Stopped only once the new clip has been read, so an unreadable file leaves the current
  // playback running.
  stopPlaying();
  playTimer_ = app_.loop().after(seconds(clip->seconds()), [this, finished = std::move(finished)] {
    // Cleared before the callback, so that `finished` sees an idle device and can start another
    // clip without its timer id being overwritten.
    playTimer_ = 0;
    if (finished) finished(std::nullopt);
  });
  return std::nullopt;
}

void WavImAudioDevice::stopPlaying() {
  if (playTimer_) app_.loop().cancel(playTimer_);
  playTimer_ = 0;
}

void WavImAudioDevice::playAlertSound() { app_.log().debug("im: new-message sound (no speaker on this machine)"); }

void WavImAudioDevice::vibrate() { app_.log().debug("im: vibration (no vibrator on this machine)"); }

}  // namespace qzv
