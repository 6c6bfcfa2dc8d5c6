/*
 * Records on demand: record() opens the file and notes the start time, and catchUp() later reads
 * the frames that have fallen due since the last call, meters them and appends them.
 */
#include "platform/device/PcmFileRecorder.h"

#include <chrono>

namespace qzv {

PcmFileRecorder::PcmFileRecorder(const Clock& clock, std::filesystem::path file, RecordingFormat format,
                                 AudioInput input)
    : clock_(clock), file_(std::move(file)), format_(format), input_(std::move(input)), meter_(format.channels) {}

PcmFileRecorder::~PcmFileRecorder() { stop(); }

bool PcmFileRecorder::record() {
  if (recording_) return true;
  auto opened = writer_.open(file_, format_.sampleRate, format_.channels);
  if (!opened) {
    lastError_ = opened.error();
    return false;
  }
  lastError_.clear();
  recording_ = true;
  startedAt_ = clock_.now();
  framesWritten_ = 0;
  return true;
}

void PcmFileRecorder::stop() {
  if (!recording_) return;
  // Must run before recording_ is cleared, because catchUp() does nothing once it is false.
  catchUp();
  recording_ = false;
  if (auto finished = writer_.finish(); !finished) lastError_ = finished.error();
}

double PcmFileRecorder::currentTime() const {
  if (!recording_) return 0.0;
  return std::chrono::duration<double>(clock_.now() - startedAt_).count();
}

void PcmFileRecorder::updateMeters() {
  catchUp();
  if (format_.meteringEnabled) meter_.update();
}

void PcmFileRecorder::catchUp() {
  if (!recording_) return;
  // Counted from the start of the recording, so cut-off fractions do not add up: at 44100 Hz,
  // 0.125 s gives 5512 frames, and 0.25 s gives 11025, so 5513 more are read.
  auto due = static_cast<std::size_t>(currentTime() * format_.sampleRate);
  if (due <= framesWritten_) return;
  std::vector<std::int16_t> samples = input_.read(due - framesWritten_);
  framesWritten_ = due;
  if (format_.meteringEnabled) meter_.add(samples);
  if (auto appended = writer_.append(samples); !appended) lastError_ = appended.error();
}

}  // namespace qzv
