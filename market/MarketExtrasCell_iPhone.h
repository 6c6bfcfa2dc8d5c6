// The product page's add-on options row: data the product's
// "product_extras" (ProductOptionRecord list), shown in the inner list
// ("#extrasList", not scrolling) as one MarketExtrasDetailCell_iPhone 30
// points high per option. An empty or absent list leaves the inner list as
// it was (the page then gives the row no height). A tapped option ("SELECT")
// becomes the choice in the setting "selectextraid", or clears it when it
// was the choice already; the inner list then redraws every mark. At most
// one option is chosen; the row raises nothing.
//
// Owned by the product page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

class MarketExtrasCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketExtrasCell_iPhone";
  static constexpr Points optionHeight = 30;
  // The row's height for `options` options: 30 each and 40 for the frame,
  // none without options.
  static Points heightFor(std::size_t options) {
    return options == 0 ? 0 : optionHeight * static_cast<Points>(options) + 40;
  }

  explicit MarketExtrasCell_iPhone(Application& app);

  const Json& extrasArray() const { return extrasArray_; }
  ListView* extrasList() { return query("#extrasList").as<ListView>(); }

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  void choose(ViewSignal& signal);

  Json extrasArray_ = Json::array();
};

}  // namespace qzv
