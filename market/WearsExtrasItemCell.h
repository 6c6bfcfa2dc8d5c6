// One add-on option in the product editor: data an option entry {"name",
// "price"}, shown in "#name" and "#price" as given. It raises nothing.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class WearsExtrasItemCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsExtrasItemCell";
  explicit WearsExtrasItemCell(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
