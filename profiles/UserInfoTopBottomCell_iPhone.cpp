/*
 * The row ignores its own data, which the page sets to null, and fills the habits from the stored
 * record, or from an empty object when there is none.
 */
#include "profiles/UserInfoTopBottomCell_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "profiles/MemberFacts.h"

namespace qzv {

UserInfoTopBottomCell_iPhone::UserInfoTopBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void UserInfoTopBottomCell_iPhone::dataDidChange() {
  MemberFacts::fillHabits(*this, app().shared<CurrentUserStore>().read().value_or(Json::object()));
}

}  // namespace qzv
