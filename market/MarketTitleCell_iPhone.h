// The market tab's category bar: one MarketTitleLabelCell_iPhone tab per
// category of its data (a ProductCategoryRecord list), in one sideways row
// 44 points high: a third of the bar or wider each with fewer than four
// categories (width / count), width / 3.5 from four on, so the row scrolls.
// It starts with the categories archived under "marketCataDetail". A
// tapped tab becomes the selected category ("marketTitlePcid", and the
// picker's seed "catagoryId" / "catagoryName"), the tabs redraw their
// marks, and the bar raises "titleSelect".
//
// Owned by the market tab's template. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

class MarketTitleCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketTitleCell_iPhone";
  explicit MarketTitleCell_iPhone(Application& app);

  // The categories shown.
  const Json& itemArray() const { return itemArray_; }
  ListView* tabs() { return query("#list").as<ListView>(); }

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  void choose(ViewSignal& signal);
  void reloadTabs();

  Json itemArray_ = Json::array();
};

// One tab of the category bar: data a ProductCategoryRecord; "#title" its
// name, "#imgActive" shown while it is the selected category (compared as
// integers with "marketTitlePcid"). A tap raises "TAPPED".
class MarketTitleLabelCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketTitleLabelCell_iPhone";
  explicit MarketTitleLabelCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
