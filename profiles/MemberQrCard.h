// The member's QR card: the QR code of "qzv" followed by the member number
// (error correction M), scaled without interpolation so that its longer
// side is 250 pixels, its dark modules recoloured RGB(60, 74, 89) on a
// transparent ground, kept as the PNG file "userQRCode.png" of the caches
// folder (written atomically; the file stays until the next card replaces
// it). Without a card nothing is written and the previous file stays.
//
// Stateless. Main-loop thread (the card is made while the own page comes on
// screen); the three steps are plain functions of their pictures.
#pragma once

#include "platform/device/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class Application;

class MemberQrCard {
 public:
  static constexpr double side = 250;
  static constexpr int red = 60, green = 74, blue = 89;
  // Colours whose 24-bit value is at most this take the card colour.
  static constexpr unsigned darkest = 0x999998;

  // "qzv" and the member number, nothing else.
  static std::string cardText(std::string_view userId);

  // The code of `text` in grey, one pixel a module with a 4-module quiet
  // zone; nullopt when none can be made.
  static std::optional<Bitmap> createQRForString(std::string_view text);
  // `code` scaled by one factor, without blending, so that its longer side
  // is `size` pixels (each side truncated); grey.
  static Bitmap createNonInterpolatedImage(const Bitmap& code, double size);
  // An RGBA copy of `picture`: pixels whose colour is at most `darkest`
  // become the opaque colour (r, g, b), every other pixel fully transparent.
  static Bitmap imageBlackToTransparent(const Bitmap& picture, int r, int g, int b);

  // The card file of `app`.
  static std::filesystem::path path(const Application& app);
  // Makes the card of `userId` and writes it; false (and nothing written)
  // when no card can be made or the file cannot be written.
  static bool write(Application& app, std::string_view userId);
};

}  // namespace qzv
