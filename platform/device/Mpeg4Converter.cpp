/*
 * Picks a free file name beside the movie and hands the export to the installed MediaExporter.
 * Each way out, early or after the export, reports through done.
 */
#include "platform/device/Mpeg4Converter.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/MediaExporter.h"

#include <algorithm>
#include <string>

namespace qzv {

std::filesystem::path Mpeg4Converter::outputFor(const std::filesystem::path& movie) {
  std::error_code ignored;
  std::filesystem::path output = movie;
  output.replace_extension(".mp4");
  // "clip.mov" gives "clip.mp4"; "clip.mp4" equals the movie itself and gives "clip-1.mp4". If
  // exists fails with an error it returns false, which ends the search at that name.
  for (int n = 1; output == movie || std::filesystem::exists(output, ignored); ++n)
    output = movie.parent_path() / (movie.stem().string() + "-" + std::to_string(n) + ".mp4");
  return output;
}

void Mpeg4Converter::convert2Mp4(Application& app, const std::filesystem::path& movie, Done done) {
  MediaExporter* exporter = app.find<MediaExporter>();
  // Posted rather than called, so done does not run inside convert2Mp4 on these early exits.
  auto nothing = [&app, done] { app.loop().post([done] { done(std::nullopt); }); };
  if (!exporter) return nothing();
  const auto presets = exporter->compatiblePresets(movie);
  if (std::find(presets.begin(), presets.end(), ExportPreset::highestQuality) == presets.end()) return nothing();
  exporter->exportToMpeg4(movie, outputFor(movie), ExportPreset::highestQuality,
                          [&app, done](ExportResult result) {
                            // The lambda holds app by reference, so the Application must outlive
                            // the export.
                            if (result.status == ExportResult::Status::completed) return done(result.output);
                            app.log().info(result.status == ExportResult::Status::failed
                                               ? "movie export failed: " + result.error
                                               : std::string("movie export cancelled"));
                            done(std::nullopt);
                          });
}

}  // namespace qzv
