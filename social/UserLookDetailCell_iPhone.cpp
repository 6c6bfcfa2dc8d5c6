/*
 * Shows the member nested in a follow record by handing that member and the row's view ids to
 * MemberRowLook.
 */
#include "social/UserLookDetailCell_iPhone.h"

#include "social/MemberRowLook.h"

namespace qzv {

UserLookDetailCell_iPhone::UserLookDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void UserLookDetailCell_iPhone::dataDidChange() {
  const Json* user = data().is_object() ? member(data(), "concern_user") : nullptr;
  // A record without a usable concern_user leaves the row's views unchanged.
  if (!user || !user->is_object()) return;
  MemberRowLook::fill(*this, *user, {"#userImage", "#userNick", "#userAge", "#sexBg", "#seximg", "#activeTitle"},
                      MemberRowLook::NoPhoto::nothing);
}

}  // namespace qzv
