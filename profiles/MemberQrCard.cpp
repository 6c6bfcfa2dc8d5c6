/*
 * Builds the QR card as a chain of pictures: text to a small grey code, code to full size, then
 * grey to coloured pixels with alpha. write() runs the chain and saves the result, stopping before
 * the file is touched if a step yields nothing.
 */
#include "profiles/MemberQrCard.h"

#include "platform/core/Application.h"
#include "platform/device/ImageFile.h"
#include "platform/device/QrCode.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr int quietZone = 4;

}  // namespace

std::string MemberQrCard::cardText(std::string_view userId) { return "qzv" + std::string(userId); }

std::optional<Bitmap> MemberQrCard::createQRForString(std::string_view text) {
  auto code = QrCode::encode(text, QrErrorCorrection::medium);
  if (!code) return std::nullopt;
  return code.value().render(1, quietZone);
}

Bitmap MemberQrCard::createNonInterpolatedImage(const Bitmap& code, double size) {
  // Also keeps the divisions below away from a zero width or height.
  if (code.empty() || size <= 0) return {};
  // The smaller ratio keeps the proportions and fits both sides: a 29-pixel square code at size
  // 250 scales by about 8.62.
  const double scale = std::min(size / code.width(), size / code.height());
  const int width = static_cast<int>(code.width() * scale);
  const int height = static_cast<int>(code.height() * scale);
  const Bitmap grey = code.channels() == 1 ? code : code.toGrey();
  Bitmap scaled(width, height, 1);
  for (int y = 0; y < height; ++y) {
    // Each target pixel takes the one source pixel it falls in: at scale 8.62, row 100 reads
    // source row 11. The clamp keeps rounding from reading past the last row.
    const int sy = std::min(static_cast<int>(y / scale), grey.height() - 1);
    for (int x = 0; x < width; ++x) {
      const int sx = std::min(static_cast<int>(x / scale), grey.width() - 1);
      *scaled.pixel(x, y) = *grey.pixel(sx, sy);
    }
  }
  return scaled;
}

Bitmap MemberQrCard::imageBlackToTransparent(const Bitmap& picture, int r, int g, int b) {
  Bitmap result(picture.width(), picture.height(), 4);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint8_t* in = picture.pixel(x, y);
      const bool grey = picture.channels() == 1;
      // A grey picture has one byte per pixel, so it is repeated for green and blue; in[1] would
      // belong to the next pixel.
      const unsigned pr = in[0], pg = grey ? in[0] : in[1], pb = grey ? in[0] : in[2];
      std::uint8_t* out = result.pixel(x, y);
      // The packed number is compared, not the brightness, so red weighs most. For greys the cut
      // is sharp: 0x98 gives 0x989898 and is recoloured, 0x99 gives 0x999999 and turns
      // transparent.
      if ((pr << 16 | pg << 8 | pb) <= darkest) {
        out[0] = static_cast<std::uint8_t>(r);
        out[1] = static_cast<std::uint8_t>(g);
        out[2] = static_cast<std::uint8_t>(b);
        out[3] = 255;
      } else {
        out[0] = static_cast<std::uint8_t>(pr);
        out[1] = static_cast<std::uint8_t>(pg);
        out[2] = static_cast<std::uint8_t>(pb);
        out[3] = 0;
      }
    }
  return result;
}

std::filesystem::path MemberQrCard::path(const Application& app) { return app.cachesDir() / "userQRCode.png"; }

bool MemberQrCard::write(Application& app, std::string_view userId) {
  auto code = createQRForString(cardText(userId));
  if (!code) return false;
  // Recolouring has to come last, because the scaling step returns a single grey channel and would
  // lose colour and alpha.
  const Bitmap card = imageBlackToTransparent(createNonInterpolatedImage(*code, side), red, green, blue);
  if (card.empty()) return false;
  return ImageFile::writePng(path(app), card).ok();
}

}  // namespace qzv
