// One person of the address-book picker: the name and the first phone
// number. Its data: {"name", "phone", "index": position in the list}.
//
// Made by the picker's list; main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class PersonPickerCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PersonPickerCell";
  explicit PersonPickerCell(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
