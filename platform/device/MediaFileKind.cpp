/*
 * Sorts files into pictures and movies by extension alone, without opening them. list walks one
 * folder, not its subfolders, and asks of about each regular file.
 */
#include "platform/device/MediaFileKind.h"

#include "platform/device/ImageFile.h"

#include <algorithm>
#include <cctype>

namespace qzv {

std::optional<MediaKind> MediaFileKind::of(const std::filesystem::path& file) {
  if (ImageFile::hasPictureExtension(file)) return MediaKind::image;
  std::string extension = file.extension().string();
  // Makes ".MOV" match ".mov"; tolower needs a non-negative value, hence the unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".mp4" || extension == ".m4v" || extension == ".mov" || extension == ".3gp")
    return MediaKind::movie;
  return std::nullopt;
}

std::vector<std::filesystem::path> MediaFileKind::list(const std::filesystem::path& folder, bool images,
                                                       bool movies) {
  std::vector<std::filesystem::path> files;
  std::error_code code;
  // The error_code overloads do not throw: a missing folder sets code, and the loop never starts.
  for (auto it = std::filesystem::directory_iterator(folder, code); !code && it != std::filesystem::directory_iterator();
       it.increment(code)) {
    if (!it->is_regular_file(code)) continue;
    auto kind = of(it->path());
    if ((kind == MediaKind::image && images) || (kind == MediaKind::movie && movies)) files.push_back(it->path());
  }
  // Directory order is unspecified. Names compare as text, so "a10.mp4" comes before "a2.mp4".
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace qzv
