// An MPEG-4 export for screen tests: the scripted presets and end of every
// export (completed by default; failed or cancelled on demand), recorded. A
// completed export has written its output: a copy of the movie (empty when
// the movie is missing).
#pragma once

#include "platform/device/MediaExporter.h"

#include "platform/core/Application.h"

#include <filesystem>
#include <fstream>

namespace qzv::test {

class FakeMediaExporter final : public MediaExporter {
 public:
  explicit FakeMediaExporter(Application& app) : app_(app) {}

  std::vector<std::string> presets = {ExportPreset::highestQuality};
  ExportResult::Status status = ExportResult::Status::completed;
  std::string error = "export failed";

  std::vector<std::string> compatiblePresets(const std::filesystem::path&) const override { return presets; }
  void exportToMpeg4(const std::filesystem::path& movie, const std::filesystem::path& output,
                     const std::string& preset, std::function<void(ExportResult)> done) override {
    exports.push_back({movie, output, preset});
    ExportResult result;
    result.status = status;
    if (status == ExportResult::Status::completed) {
      result.output = output;
      std::error_code error;
      if (!std::filesystem::copy_file(movie, output, std::filesystem::copy_options::overwrite_existing, error))
        std::ofstream{output};
    }
    if (status == ExportResult::Status::failed) result.error = error;
    app_.loop().post([done = std::move(done), result] { done(result); });
  }

  struct Request {
    std::filesystem::path movie, output;
    std::string preset;
  };
  std::vector<Request> exports;

 private:
  Application& app_;
};

}  // namespace qzv::test
