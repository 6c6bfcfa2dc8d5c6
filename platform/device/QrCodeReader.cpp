#include "platform/device/QrCodeReader.h"

#include "platform/device/ImageFile.h"

#include <zbar.h>

#include <memory>

namespace qzv {
namespace {

using namespace zbar;  // the C interface lives in this namespace under C++

struct ScannerFree {
  void operator()(zbar_image_scanner_t* scanner) const { zbar_image_scanner_destroy(scanner); }
};
struct ImageFree {
  void operator()(zbar_image_t* image) const { zbar_image_destroy(image); }
};

}  // namespace

std::vector<std::string> QrCodeReader::read(const Bitmap& picture) {
  if (picture.empty()) return {};
  Bitmap grey = picture.toGrey();
  std::unique_ptr<zbar_image_scanner_t, ScannerFree> scanner(zbar_image_scanner_create());
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  // The raw bytes: our codes hold UTF-8, which zbar would otherwise guess at.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  std::unique_ptr<zbar_image_t, ImageFree> image(zbar_image_create());
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
  zbar_image_set_data(image.get(), grey.bytes().data(), grey.bytes().size(), nullptr);
  std::vector<std::string> texts;
  if (zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
  for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar_symbol_next(symbol))
    texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
  return texts;
}

DeviceResult<std::vector<std::string>> QrCodeReader::readFile(const std::filesystem::path& file) {
  auto picture = ImageFile::read(file);
  if (!picture) return DeviceError{picture.error()};
  return read(picture.value());
}

}  // namespace qzv
