// Exports a recorded movie to an MPEG-4 file: the presets that suit a movie
// and an asynchronous export that reports completed, failed (with the
// reason) or cancelled. An Application service (app.install<MediaExporter>());
// main-loop thread only; the completion runs on the main loop, once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qzv {

struct ExportPreset {
  static constexpr const char* highestQuality = "highestQuality";
  static constexpr const char* passthrough = "passthrough";
};

struct ExportResult {
  enum class Status { completed, failed, cancelled };
  Status status = Status::failed;
  std::filesystem::path output;  // completed: the MPEG-4 file
  std::string error;             // failed: why
};

class MediaExporter {
 public:
  virtual ~MediaExporter() = default;

  // The presets that can export `movie`; empty when none can (or no such file).
  virtual std::vector<std::string> compatiblePresets(const std::filesystem::path& movie) const = 0;
  // Writes `movie` as MPEG-4 to `output` with `preset`. An existing `output`
  // other than the movie itself is a failure, as is an unsuitable preset.
  virtual void exportToMpeg4(const std::filesystem::path& movie, const std::filesystem::path& output,
                             const std::string& preset, std::function<void(ExportResult)> done) = 0;
};

}  // namespace qzv
