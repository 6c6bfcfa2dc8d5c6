// A row of the market tab's product pairs: data {"0": left item, "1": right
// item (absent after an odd last product), "type": "nomal"}, where an item
// is a search result or a recommendation {"product": ...}. Each half shows
// its product's first "thum_medium" picture (the placeholder without one),
// name and "￥" price, or hides itself without a product. A tap stores which
// half it hit in the setting "marketLocation" ("right" past half the row's
// width, else "left"), then raises "TAPPED".
//
// Owned by the market tab's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketCell_iPhone";
  explicit MarketCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
  void tapped(Point location) override;

 private:
  // Fills the half whose elements end in `suffix` ("" or "1").
  void showHalf(const char* suffix, const Json* item, bool recommended);
};

}  // namespace qzv
