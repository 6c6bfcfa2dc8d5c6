// The product categories ("选择商品分类"), asked for each time the board
// comes on screen (through the shared WearsModel; only its own replies
// count, a refusal changes nothing). Made, it removes the stored category
// ("catagoryId", "catagoryName"). A tapped category is stored there; with
// the redirect type "selected" (the editor's and the filter's category
// line) the board also tells whoever asked (setPicked) and pops; without it
// (the market tab's publish button) it opens a new product editor above
// itself, so the editor's back returns here.
//
// Made with Board::make; owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv {

class ListView;
class WearsModel;

class WearsCatagoryBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WearsCatagoryBoard_iPhone";
  using Picked = std::function<void(const Json& category)>;

  explicit WearsCatagoryBoard_iPhone(Application& app);

  void setRedirectType(std::string type) { redirectType_ = std::move(type); }
  // Told the tapped category (a ProductCategoryRecord) in "selected" mode.
  void setPicked(Picked picked) { picked_ = std::move(picked); }
  const Json& itemArray() const { return itemArray_; }

  // Stores `category` as the current one ("catagoryId", "catagoryName").
  static void storeCategory(Application& app, const Json& category);

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override { info_.reset(); }
  void willAppear() override;

 private:
  void tapped(ViewSignal& signal);

  WearsModel* wearsModel_ = nullptr;
  std::shared_ptr<ListView> info_;
  std::string redirectType_;
  Picked picked_;
  Json itemArray_ = Json::array();
};

}  // namespace qzv
