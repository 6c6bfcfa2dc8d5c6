// One industry of the occupation editor: "#image" shows its icon ("in_img"),
// "#work" its name; the mark "#active" shows "active.png" when its "in_id"
// equals the pending "resetWork" (as integers), else "unactive.png". A tap
// keeps its id and name as the pending edit and raises "RESETWORK".
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class SettingsStore;

class UserEditWorkCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserEditWorkCell_iPhone";
  static constexpr std::string_view RESETWORK = "RESETWORK";

  explicit UserEditWorkCell_iPhone(Application& app);

  // Keeps the industry `entry` ({"in_id", "in_name"}) as the pending edit
  // (a part the entry lacks leaves its setting as it was).
  static void choose(SettingsStore& settings, const Json& entry);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
