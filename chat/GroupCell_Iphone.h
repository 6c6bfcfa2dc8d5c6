// The row of one group-join application (a GroupAuditRecord) in the audit
// list: white; "#sexBg" "man_1.png" for gender 1 else "woman_1.png",
// "#nick", "#birth" (age), "#sexImg" the gender badge, "#userImg" the
// applicant's first photo (none without photos), "#userSign" "申请加入 <group>",
// "#date" "MM-dd", "#status" the state's name. Its buttons allow, refuse,
// ingore and detail raise ALLOW, REFUSE, INGORE and DETAIL from the cell
// with its record; the three decisions show only while it is pending.
//
// Owned by the list or by its swipe row. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class GroupCell_Iphone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "GroupCell_Iphone";
  explicit GroupCell_Iphone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
