// The pixel files (PixelFile) of a picture folder's large pictures, written
// into a folder of their own at build time: one for each PNG whose pixels
// take PixelFile::smallestPicture bytes or more, none for another picture,
// and a pixel file left from a picture since removed or made small is
// deleted. A picture that does not decode gets none (the client decodes or
// refuses it at run time).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qzv {

struct BundlePixelsResult {
  std::vector<std::string> written;  // the pixel files' names, in order
  std::string error;                 // empty when every file was written
};

BundlePixelsResult writeBundlePixels(const std::filesystem::path& pictures, const std::filesystem::path& out);

}  // namespace qzv
