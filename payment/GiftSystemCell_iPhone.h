// A gift of the catalogue (a third of the list wide, 160 points high): its
// picture, name and unit price "￥%.2f". Its data is the GiftRecord;
// tappable: a tap raises "TAPPED".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class GiftSystemCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "GiftSystemCell_iPhone";
  static constexpr double rowHeight = 160;

  explicit GiftSystemCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
