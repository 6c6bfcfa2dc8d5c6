// The information part of the group page, filled from a full GroupRecord:
// the group number ("#account"), the fee ("￥收费群：12.50" with only the
// amount in the accent colour, or "免费群"), the avatars of the first six
// members ("#imgOne" .. "#imgSix", the rest hidden), the owner's avatar and
// nick, the description and the founding date. Its buttons raise
// GROUPMANAGER (the owner), MEMBERS (the avatars) and ADDMEMBER (invite).
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class Money;

class UserGroupDetailBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserGroupDetailBottomCell_iPhone";
  static constexpr Points height = 400;
  static constexpr std::size_t shownMembers = 6;

  explicit UserGroupDetailBottomCell_iPhone(Application& app);

  // "￥收费群：12.50" for a fee above 0, else "免费群".
  static std::string feeText(const Money& fee);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
