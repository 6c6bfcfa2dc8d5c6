// The rules of a photo swap grid: tiles a quarter of the grid wide and 80
// points high in rows centred at y 40 and 120; a tap names the tile's slot
// (or ANOTHER for an empty tile); a drag that ends within 10 points of a
// column centre, in the row chosen by the tile's vertical displacement from
// its own home centre (under 50: first row), drops on that slot. The three
// owners (member photos, group photos, product photos) differ only in their
// Variant.
//
// Stateless; main-loop thread only (the setting is written by the cells).
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qzv {

class PhotoSwapGrid {
 public:
  // The setting that holds the slot (1 to 8) of the last drop.
  static constexpr std::string_view changeKey = "changePohotoIndex";
  static constexpr Points tileHeight = 80;
  static constexpr double relayoutSeconds = 0.25;
  static constexpr const char* emptyImage = "editpic";

  struct Variant {
    int tiles;                                               // 8 in two rows, or 4 in one
    std::vector<std::pair<std::string, std::string>> keys;   // record key -> tile key
    std::string slotKey;                                     // the tile's slot number key
    std::string signalPrefix;                                // "PHOTO_BUTTON_", "PRODUCT_BUTTON_"
    bool narrowHome;                                         // home x with (Wc - 10)
    bool narrowTarget;                                       // targets with (Wg - 10), (Wc - 10)
    bool reloadsEmptyList;                                   // a set empty list reloads
    // A second-row tile counts for the row its centre is dropped in (above
    // tileHeight: the first); otherwise every tile takes the first row's test.
    bool secondRowByCentre = false;
  };
  static const Variant memberPhotos;
  static const Variant groupPhotos;
  static const Variant productPhotos;

  // The data of every tile for `photos` on a grid `gridWidth` wide in a cell
  // `cellWidth` wide: "pointX", "pointY", the copied keys and the slot number
  // for photo tiles, "img_url" "editpic" for empty ones. Photos beyond the
  // tiles are not shown.
  static Json tiles(const Variant& variant, const Json& photos, Points gridWidth, Points cellWidth);
  // The slot (1 to 8) that a tile with home centre `home` dropped with its
  // centre at `centre` lands on, or none.
  static std::optional<int> dropSlot(const Variant& variant, Point centre, Point home, Points gridWidth,
                                     Points cellWidth);
  // The slot number of a tile, or none for an empty tile.
  static std::optional<int> slotOf(const Variant& variant, const Json& tile);
  // The signal of a tap on `tile`: "<prefix>ONE".."EIGHT", or "<prefix>ANOTHER".
  static std::string tapSignal(const Variant& variant, const Json& tile);
  // The signal of a photo tile dropped on a slot: "<prefix>CHANGE_ONE".. ; none for an empty tile.
  static std::optional<std::string> changeSignal(const Variant& variant, const Json& tile);
  // "ONE".."EIGHT" of slot 1..8.
  static std::string_view slotWord(int slot);
};

}  // namespace qzv
