/*
 * Fills the row from the whole page record: habits from "detail_user", or from an empty object
 * when that is missing, and the relation's text from "user_relation".
 */
#include "profiles/CustomUserBottomCell_iPhone.h"

#include "profiles/MemberFacts.h"

namespace qzv {

CustomUserBottomCell_iPhone::CustomUserBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void CustomUserBottomCell_iPhone::dataDidChange() {
  const Json* user = member(data(), "detail_user");
  MemberFacts::fillHabits(*this, user ? *user : Json::object());
  query("#sign").text(MemberFacts::textIn(data(), "user_relation", "user_rela_name"));
}

}  // namespace qzv
