// The bottom row of another member's page: hobbies "#user-hobby", usual
// haunt "#user-addr", registration date "#user-regist" of the member and
// the server's text of the relation, `user_rela_name`, in "#sign". Data:
// the whole member page record.
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class CustomUserBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserBottomCell_iPhone";
  explicit CustomUserBottomCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
