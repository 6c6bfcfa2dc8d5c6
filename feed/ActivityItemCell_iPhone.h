// One feed notice (data: the notice record {"msgId", "msg_content",
// "msg_date", "apply_user", "dynamic"}): who caused it (avatar, nick, age,
// gender badge), what the notice says and its day "MM-dd". White and
// tappable (TAPPED).
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class ActivityItemCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ActivityItemCell_iPhone";
  static constexpr Points height = 66;

  explicit ActivityItemCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
