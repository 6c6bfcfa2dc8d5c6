// A client for the screens of the member's own products and the product
// editor: the market's screen client (MarketScreens) with the sample member
// signed in, a first page on the stack, accepted answers to the publish,
// edit and picture calls, and the steps a seller takes on the editor.
#pragma once

#include "market/WearsAddBoard_iPhone.h"
#include "platform/device/Bitmap.h"
#include "tests/market/MarketScreens.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

class WearsScreens : public MarketScreens {
 protected:
  WearsScreens();

  template <class B>
  std::shared_ptr<B> push(std::shared_ptr<B> board) {
    screen.stack().push(board, false);
    settle();
    return board;
  }
  // An editor publishing (redirect "myGoods" or none).
  std::shared_ptr<WearsAddBoard_iPhone> openPublish(const std::string& redirect = "myGoods");
  // An editor of `product` with `photos`, as the own products open it.
  std::shared_ptr<WearsAddBoard_iPhone> openEdit(const Json& product, const Json& photos);
  // A product of the member with stock, price, category 7 and two options.
  static Json ownProduct(const Json& pid = Json("601"));
  // `count` server photo rows with ids 41, 42, ...
  static Json serverPhotos(int count, int firstId = 41);

  // A solid picture of `shade`.
  static Bitmap picture(int width, int height, std::uint8_t shade);
  // Shows the top or the end of the editor's list, as a seller scrolls there.
  void showEnd(bool bottom);
  // Taps tile `index` (0 to 3) of the editor's photo row.
  void tapTile(int index);
  // Taps tile `index` and picks `image` from the album.
  void pickForTile(int index, const Bitmap& image);
  // Drops photo `index` (0 to 3) on slot `slot` (1 to 4) of the photo row.
  void dropTile(int index, int slot);
  // The "img_url" of each tile.
  std::vector<std::string> tileImages();
  // Types into the fields row's `element` ("#name", "#detail", ...).
  void typeField(const std::string& element, const std::string& text);
  void fillFields(const std::string& name, const std::string& detail, const std::string& number,
                  const std::string& price);
  // Scrolls to the commit row and taps "#commit".
  void commit();
  // The field `key` of the last request of `method`, read as JSON.
  Json sentJson(std::string_view method, std::string_view key) const;
};

}  // namespace qzv::test
