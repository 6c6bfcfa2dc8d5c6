/*
 * Fills a row from a member record through MemberRowLook and turns a tap into a signal that the
 * board showing the row handles.
 */
#include "social/UserPeopleBottomCell_iPhone.h"

#include "social/MemberRowLook.h"

namespace qzv {

UserPeopleBottomCell_iPhone::UserPeopleBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void UserPeopleBottomCell_iPhone::dataDidChange() {
  // Data that is not an object leaves the row's views as they were.
  if (!data().is_object()) return;
  MemberRowLook::fill(*this, data(), {"#userImg", "#nick", "#birth", "#sexBg", "#sexImg", "#userSign"},
                      MemberRowLook::NoPhoto::placeholder);
}

void UserPeopleBottomCell_iPhone::tapped(Point) { raise("USERTAB"); }

}  // namespace qzv
