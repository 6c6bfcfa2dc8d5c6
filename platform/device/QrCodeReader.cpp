/*
 * Finds QR symbols by handing zbar a grey copy of the picture and copying out the bytes of each
 * symbol. The library's functions sit in one shared table that the first non-empty picture loads,
 * and small deleters return zbar's objects through that same table. read() lets a loading failure
 * escape as an exception, while readFile() turns it into a DeviceError.
 */
#include "platform/device/QrCodeReader.h"

#include "platform/core/SharedLibrary.h"
#include "platform/device/ImageFile.h"

#include <zbar.h>

#include <memory>

namespace qzv {
namespace {

using namespace zbar;  // the C interface lives in this namespace under C++

// The zbar functions the reader calls, loaded at the first read.
struct Zbar {
  static const Zbar& get() {
    // Initialised once even when several threads arrive together; if loading throws, the next call
    // tries again.
    static const Zbar loaded;
    return loaded;
  }
  // Must stay the first member: the function members below are initialised from it, in order of
  // declaration.
  SharedLibrary library{"libzbar.so.0"};
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_scanner_create);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_scanner_destroy);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_scanner_set_config);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_create);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_destroy);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_set_format);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_set_size);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_set_data);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_scan_image);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_image_first_symbol);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_symbol_next);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_symbol_get_data);
  QZV_LIBRARY_FUNCTION_IN(library, zbar, zbar_symbol_get_data_length);
};

struct ScannerFree {
  void operator()(zbar_image_scanner_t* scanner) const { Zbar::get().zbar_image_scanner_destroy(scanner); }
};
struct ImageFree {
  void operator()(zbar_image_t* image) const { Zbar::get().zbar_image_destroy(image); }
};

}  // namespace

std::vector<std::string> QrCodeReader::read(const Bitmap& picture) {
  if (picture.empty()) return {};
  const Zbar& z = Zbar::get();
  Bitmap grey = picture.toGrey();
  std::unique_ptr<zbar_image_scanner_t, ScannerFree> scanner(z.zbar_image_scanner_create());
  // ZBAR_NONE addresses all symbologies, so this switches everything off before the next call
  // enables QR alone; the reverse order would disable QR too.
  z.zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  z.zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  // The raw bytes: our codes hold UTF-8, which zbar would otherwise guess at.
  z.zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  std::unique_ptr<zbar_image_t, ImageFree> image(z.zbar_image_create());
  z.zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  z.zbar_image_set_size(image.get(), static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
  // Without a cleanup handler zbar neither copies nor frees the pixels. `grey` is declared before
  // `image` and so outlives it.
  z.zbar_image_set_data(image.get(), grey.bytes().data(), grey.bytes().size(), nullptr);
  std::vector<std::string> texts;
  // Zero means no symbol and a negative value an error; both give an empty list.
  if (z.zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
  // The symbols belong to `image`, so their bytes are copied before it is destroyed. The explicit
  // length keeps zero bytes inside a text.
  for (const zbar_symbol_t* symbol = z.zbar_image_first_symbol(image.get()); symbol;
       symbol = z.zbar_symbol_next(symbol))
    texts.emplace_back(z.zbar_symbol_get_data(symbol), z.zbar_symbol_get_data_length(symbol));
  return texts;
}

DeviceResult<std::vector<std::string>> QrCodeReader::readFile(const std::filesystem::path& file) {
  auto picture = ImageFile::read(file);
  if (!picture) return DeviceError{picture.error()};
  try {
    return read(picture.value());
  } catch (const LibraryError& error) {
    return DeviceError{error.what()};
  }
}

}  // namespace qzv
