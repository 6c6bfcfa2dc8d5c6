// One add-on option of the product page: data a ProductOptionRecord. The
// mark "#select" shows "list_icon_2.png" when the option is the one chosen in
// the setting "selectextraid" (compared as integers; a setting that is
// absent or reads below 1 chooses none), else "list_icon_3.png"; "#name" shows "extra_name" and "#price"
// the surcharge as "+¥" and "extra_price" as sent. The template's "select"
// (a tap on the option) becomes "SELECT", which the options row answers.
//
// Owned by the options row's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketExtrasDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketExtrasDetailCell_iPhone";
  explicit MarketExtrasDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
