// One comment or like of the post detail (data: the reply record): the
// writer's avatar, nick, age and gender badge and, for a comment, its text
// ("回复<nick>：<text>" when it answers a comment). Tappable (TAPPED); the
// avatar's "userActive" becomes USERDYNA with the record.
//
// Owned by the detail's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class FindActiveDetailsBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveDetailsBottomCell_iPhone";
  explicit FindActiveDetailsBottomCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
