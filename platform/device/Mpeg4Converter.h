// Turns a recorded or picked movie into an MPEG-4 file of its own: a new
// file beside it (never the movie itself, never an existing file),
// exported at the highest quality by the Application's MediaExporter,
// which works off the main thread. Only a completed export yields a file;
// a failed or cancelled one is logged.
// Stateless; main-loop thread only; `done` runs on the main loop, once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace qzv {

class Application;

class Mpeg4Converter {
 public:
  // The written file, or nullopt: no exporter, no highest-quality preset
  // for the movie, or an export that failed or was cancelled.
  using Done = std::function<void(std::optional<std::filesystem::path>)>;

  static void convert2Mp4(Application& app, const std::filesystem::path& movie, Done done);
  // Where the export of `movie` goes: "<name>.mp4" beside it, or
  // "<name>-1.mp4", "<name>-2.mp4" ... when that is the movie or exists.
  static std::filesystem::path outputFor(const std::filesystem::path& movie);
};

}  // namespace qzv
