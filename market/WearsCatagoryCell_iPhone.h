// One category of the category picker: data a ProductCategoryRecord,
// showing "#title" (cata_name), "#tips" (cata_detail) and the remote
// picture "#photo" (cata_img). A tap raises "TAPPED".
//
// Owned by the picker's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class WearsCatagoryCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsCatagoryCell_iPhone";
  static constexpr double height = 65;

  explicit WearsCatagoryCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
