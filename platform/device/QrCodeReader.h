// Reads QR codes from pictures with zbar, loaded at the first read: the
// bytes of every QR symbol in a bitmap or a picture file, taken as UTF-8
// text. Transparent pixels count as white. Stateless; any thread.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/device/DeviceResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qzv {

class QrCodeReader {
 public:
  // The texts found, in zbar's order; empty when the picture holds none.
  // Throws LibraryError when zbar cannot be loaded.
  static std::vector<std::string> read(const Bitmap& picture);
  // The same for a picture file; an unreadable file or a missing zbar is a failure.
  static DeviceResult<std::vector<std::string>> readFile(const std::filesystem::path& file);
};

}  // namespace qzv
