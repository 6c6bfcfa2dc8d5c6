/*
 * Fills one tappable group row from its record, hiding its marks first so that null data leaves
 * them hidden.
 */
#include "profiles/CustomUserGroupDetailCell_iPhone.h"

#include "profiles/MemberFacts.h"

namespace qzv {

CustomUserGroupDetailCell_iPhone::CustomUserGroupDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void CustomUserGroupDetailCell_iPhone::dataDidChange() {
  query("#isMaster").hide();
  query("#indictor").hide();
  if (data().is_null()) return;
  query("#indictor").show();
  query("#groupImage").imageUrl(MemberFacts::firstOf(data(), "group_imgs", "group_img_thum"));
  // Undoes the margin a placeholder group may have set on this cell before, or the next group
  // would sit lower too.
  query("#groupName").restoreStyle().text(textAt(data(), "group_name"));
  if (textAt(data(), "group_id") == placeholderId) query("#groupName").style("margin-top:5px");
}

}  // namespace qzv
