// Writes a picture of qzv-draw-images as PNG files at both screen scales:
// "<name>.png" and "<name>@2x.png". The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

#include <filesystem>

namespace qzv::pictures {

// Draws `picture` at 1x and 2x into `folder`; false when a file cannot be
// written (what was written before stays).
bool writeBothScales(const Picture& picture, const std::filesystem::path& folder);

}  // namespace qzv::pictures
