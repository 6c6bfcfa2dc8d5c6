/*
 * Encodes text through libqrencode and copies the modules into a matrix of its own, so a finished
 * QrCode no longer needs the library's symbol. render() starts from an all-light bitmap and paints
 * only the dark modules.
 */
#include "platform/device/QrCode.h"

#include "platform/device/LoadedLibrary.h"
#include "platform/device/QrencodeLibrary.h"

#include <algorithm>
#include <memory>

namespace qzv {
namespace {

QRecLevel toLibraryLevel(QrErrorCorrection level) {
  switch (level) {
    case QrErrorCorrection::low: return QR_ECLEVEL_L;
    case QrErrorCorrection::quartile: return QR_ECLEVEL_Q;
    case QrErrorCorrection::high: return QR_ECLEVEL_H;
    case QrErrorCorrection::medium: break;
  }
  return QR_ECLEVEL_M;
}

struct SymbolFree {
  const QrencodeLibrary* qr;
  void operator()(QRcode* code) const { qr->QRcode_free(code); }
};

}  // namespace

DeviceResult<QrCode> QrCode::encode(std::string_view text, QrErrorCorrection level) {
  if (text.empty()) return DeviceError{"a QR code needs a text"};
  auto qr = loadedLibrary<QrencodeLibrary>();
  if (!qr) return DeviceError{qr.error()};
  // The length is passed along, so a zero byte does not end the text. SymbolFree releases the
  // symbol on each way out.
  std::unique_ptr<QRcode, SymbolFree> symbol(
      qr.value()->QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                                    0, toLibraryLevel(level)),
      SymbolFree{qr.value()});
  if (!symbol) return DeviceError{"the text does not fit in a QR code"};
  std::vector<bool> dark(static_cast<std::size_t>(symbol->width) * symbol->width);
  // Only the lowest bit tells dark from light; the higher bits describe the module's role.
  for (std::size_t i = 0; i < dark.size(); ++i) dark[i] = symbol->data[i] & 1;
  return QrCode(symbol->width, std::move(dark));
}

Bitmap QrCode::render(int scale, int quietZone) const {
  scale = std::max(scale, 1);
  quietZone = std::max(quietZone, 0);
  // 21 modules with a quiet zone of 4 at scale 3 give (21 + 8) * 3 = 87 pixels a side; module (0,
  // 0) starts at pixel (12, 12).
  int side = (width_ + 2 * quietZone) * scale;
  Bitmap bitmap(side, side, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 255));
  for (int y = 0; y < width_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (!isDark(x, y)) continue;
      for (int dy = 0; dy < scale; ++dy)
        std::fill_n(bitmap.pixel((x + quietZone) * scale, (y + quietZone) * scale + dy), scale, 0);
    }
  return bitmap;
}

}  // namespace qzv
