/*
 * Exports a movie by checking that it is MPEG-4 already and copying it unchanged. exportToMpeg4()
 * queues the work, runExport() does it and returns a result, and a second function passes that
 * result to the caller's handler if the exporter still exists. Failures travel as text in the
 * result.
 */
#include "platform/device/FileMediaExporter.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/Mpeg4File.h"

#include "platform/core/Application.h"

namespace qzv {
namespace {

ExportResult failed(std::string error) {
  ExportResult result;
  result.error = std::move(error);
  return result;
}

ExportResult runExport(const std::filesystem::path& movie, const std::filesystem::path& output,
                       const std::string& preset) {
  // Both presets lead to the same plain copy; the name is only checked.
  if (preset != ExportPreset::highestQuality && preset != ExportPreset::passthrough)
    return failed("unknown export preset \"" + preset + "\"");
  if (auto mpeg4 = Mpeg4File::check(movie); !mpeg4)
    return failed(mpeg4.error() + "; this machine has no video encoder to convert it");
  std::error_code code;
  // This gives false when the output does not exist yet; the error code is ignored because that is
  // the usual case.
  bool sameFile = std::filesystem::equivalent(movie, output, code);
  ExportResult result;
  result.output = output;
  // Must come before the existence test, which would otherwise reject an export of a movie onto
  // itself.
  if (sameFile) {
    result.status = ExportResult::Status::completed;
    return result;
  }
  if (std::filesystem::exists(output, code)) return failed("export output " + output.string() + " already exists");
  auto copied = AtomicFile::copy(movie, output);
  if (!copied) return failed(copied.error());
  result.status = ExportResult::Status::completed;
  return result;
}

}  // namespace

FileMediaExporter::FileMediaExporter(Application& app) : app_(app), queue_(app.loop(), "media-export") {}

FileMediaExporter::~FileMediaExporter() {
  *alive_ = false;
  queue_.drain();
}

std::vector<std::string> FileMediaExporter::compatiblePresets(const std::filesystem::path& movie) const {
  // Looks at the file as it is now; runExport() checks it again because the export runs later.
  if (!Mpeg4File::check(movie)) return {};
  return {ExportPreset::highestQuality, ExportPreset::passthrough};
}

void FileMediaExporter::exportToMpeg4(const std::filesystem::path& movie, const std::filesystem::path& output,
                                      const std::string& preset, std::function<void(ExportResult)> done) {
  // Paths and preset are captured by value, since the work can run after the caller's arguments
  // are gone.
  queue_.async([movie, output, preset] { return runExport(movie, output, preset); },
               [alive = std::weak_ptr<bool>(alive_), done = std::move(done)](ExportResult result) {
                 // The weak reference drops the report once the exporter is destroyed; an empty
                 // handler is allowed.
                 if (!alive.expired() && done) done(std::move(result));
               });
}

}  // namespace qzv
