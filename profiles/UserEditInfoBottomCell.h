// The profile editor's lower row: hobbies, usual haunt and signature, each
// the pending edit when stored (even empty), else the stored member's value,
// read afresh at every data change. Its buttons raise HOBBY, ADDR and SIGN.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserEditInfoBottomCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserEditInfoBottomCell";
  static constexpr std::string_view HOBBY = "HOBBY";
  static constexpr std::string_view ADDR = "ADDR";
  static constexpr std::string_view SIGN = "SIGN";

  explicit UserEditInfoBottomCell(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
