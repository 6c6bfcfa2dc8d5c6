// One emotional status of the emotional-status editor: "#feelButton" shows
// its "em_name"; an entry whose "em_id" matches the pending "resetEid" (as
// integers) is marked ("#activeImage" and the accent colour). A tap marks it,
// keeps its id and name as the pending edit and raises "FEEL".
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserEditFeelingCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserEditFeelingCell_iPhone";
  static constexpr std::string_view FEEL = "FEEL";

  explicit UserEditFeelingCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
