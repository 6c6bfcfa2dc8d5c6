// The claim detail's first row: the claim's result text ("#result"). Its
// data is the claim's "rights_result"; an absent or null one shows nothing.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class ActivistTopDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ActivistTopDetailCell_iPhone";
  explicit ActivistTopDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
