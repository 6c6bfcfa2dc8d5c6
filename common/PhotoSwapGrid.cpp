/*
 * Computes where the tiles of a photo grid lie, which slot a dropped tile hits and which signal a
 * tap or drop sends. tiles() writes a slot number into each photo tile, and slotOf() reads it back
 * for both signal functions. dropSlot() works from positions alone. Use the same Variant
 * throughout, since it names the slot key and decides the widths.
 */
#include "common/PhotoSwapGrid.h"

#include <cmath>

namespace qzv {

namespace {

constexpr float rowTest = 50;
constexpr Points columnTolerance = 10;
constexpr Points narrowing = 10;

constexpr std::string_view slotWords[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"};

}  // namespace

const PhotoSwapGrid::Variant PhotoSwapGrid::memberPhotos = {
    8,
    {{"img_id", "img_id"}, {"img_sort", "img_sort"}, {"img_url", "img_url"}, {"original_url", "original_url"}},
    "img_index",
    "PHOTO_BUTTON_",
    false,
    false,
    true};
// Group records use other field names, so the pairs rename them to those of the member tiles.
const PhotoSwapGrid::Variant PhotoSwapGrid::groupPhotos = {
    8,
    {{"group_img_id", "img_id"}, {"group_img_sort", "img_sort"}, {"group_img_img", "img_url"},
     {"group_img_thum", "original_url"}},
    "img_index",
    "PHOTO_BUTTON_",
    false,
    true,
    false,
    true};
const PhotoSwapGrid::Variant PhotoSwapGrid::productPhotos = {
    4, {{"thum_img", "img_url"}}, "img_sort", "PRODUCT_BUTTON_", true, true, false};

std::string_view PhotoSwapGrid::slotWord(int slot) {
  return slot >= 1 && slot <= 8 ? slotWords[slot - 1] : std::string_view();
}

Json PhotoSwapGrid::tiles(const Variant& variant, const Json& photos, Points gridWidth, Points cellWidth) {
  const Points span = variant.narrowHome ? cellWidth - narrowing : cellWidth;
  const std::size_t count = photos.is_array() ? photos.size() : 0;
  Json tiles = Json::array();
  for (int i = 0; i < variant.tiles; ++i) {
    const int column = i % 4;
    const int row = i / 4;
    // With grid and cell both 320 wide, the columns centre at 40, 120, 200 and 280; narrowHome
    // makes the span 310, giving 40, 117.5, 195 and 272.5.
    Json tile = {{"pointX", static_cast<float>(gridWidth / 8 + column * span / 4)},
                 {"pointY", static_cast<float>(40 + tileHeight * row)}};
    if (static_cast<std::size_t>(i) < count) {
      const Json& photo = photos[static_cast<std::size_t>(i)];
      for (const auto& [from, to] : variant.keys)
        if (const Json* value = member(photo, from)) tile[to] = *value;
      tile[variant.slotKey] = i + 1;
    } else {
      tile["img_url"] = emptyImage;
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

std::optional<int> PhotoSwapGrid::dropSlot(const Variant& variant, Point centre, Point home, Points gridWidth,
                                           Points cellWidth) {
  const float dy = static_cast<float>(centre.y) - static_cast<float>(home.y);
  int firstSlot = dy < rowTest ? 1 : 5;
  // For a home at y 120, a centre at 75 gives the first row and one at 80 the second. A home at y
  // 40 keeps the displacement test: a centre at 89 is 49 down and stays in the first row, 90 does
  // not.
  if (variant.secondRowByCentre && home.y >= tileHeight) firstSlot = centre.y < tileHeight ? 1 : 5;
  const Points grid = variant.narrowTarget ? gridWidth - narrowing : gridWidth;
  const Points span = variant.narrowTarget ? cellWidth - narrowing : cellWidth;
  std::optional<int> slot;
  // The distance must be under 10: with both widths 320 and no narrowing, x 129 hits the second
  // column and x 130 hits none.
  for (int column = 0; column < 4; ++column)
    if (std::abs(centre.x - (grid / 8 + column * span / 4)) < columnTolerance) slot = firstSlot + column;
  return slot;
}

std::optional<int> PhotoSwapGrid::slotOf(const Variant& variant, const Json& tile) {
  const Json* slot = member(tile, variant.slotKey);
  if (!slot) return std::nullopt;
  auto number = asInt(*slot);
  // slotWord() has words for 1 to 8 only, so a tile with any other number counts as empty.
  if (!number || *number < 1 || *number > 8) return std::nullopt;
  return static_cast<int>(*number);
}

std::string PhotoSwapGrid::tapSignal(const Variant& variant, const Json& tile) {
  auto slot = slotOf(variant, tile);
  return variant.signalPrefix + std::string(slot ? slotWord(*slot) : "ANOTHER");
}

std::optional<std::string> PhotoSwapGrid::changeSignal(const Variant& variant, const Json& tile) {
  auto slot = slotOf(variant, tile);
  if (!slot) return std::nullopt;
  return variant.signalPrefix + "CHANGE_" + std::string(slotWord(*slot));
}

}  // namespace qzv
