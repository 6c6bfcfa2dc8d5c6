// Tells picture files from movie files by their name's extension, the way
// the library folders are listed. Stateless; any thread.
#pragma once

#include "platform/device/PhotoLibrary.h"

#include <filesystem>
#include <optional>

namespace qzv {

class MediaFileKind {
 public:
  // image for .png .jpg .jpeg .bmp .gif, movie for .mp4 .m4v .mov .3gp, else nullopt.
  static std::optional<MediaKind> of(const std::filesystem::path& file);
  // The regular files of `folder` of the asked kinds, in name order; empty
  // when the folder is missing.
  static std::vector<std::filesystem::path> list(const std::filesystem::path& folder, bool images, bool movies);
};

}  // namespace qzv
