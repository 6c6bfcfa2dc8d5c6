/*
 * Copies fields of a member record into fixed template elements, with two lookup helpers for
 * values nested one level down. The helpers return the empty text for a missing part, so a cell
 * given a new record does not keep the previous member's value.
 */
#include "profiles/MemberFacts.h"

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

void MemberFacts::fill(TemplateCell& cell, const Json& member, std::string_view genderIcon) {
  const Json* gender = qzv::member(member, "user_gender");
  // A missing gender or id counts as 0 and therefore gets the "woman_1.png" background.
  const bool man = gender && intAt(*gender, "gender_id").value_or(0) == 1;
  cell.query("#sexBg").image(man ? "man_1.png" : "woman_1.png");
  // The icon's selector comes from the caller; CustomUserTopInfoCell passes "#sex-img".
  cell.query(genderIcon).imageUrl(textIn(member, "user_gender", "gender_img"));
  cell.query("#star").text(textAt(member, "user_con"));
  cell.query("#birth").text(textAt(member, "user_age"));
  cell.query("#account").text(textAt(member, "user_id"));
  cell.query("#sign").text(textAt(member, "user_sign"));
  cell.query("#feeling").text(textIn(member, "user_emotion", "em_name"));
  cell.query("#work").text(textIn(member, "user_industry", "in_name"));
  cell.query("#home").text(textAt(member, "user_home"));
}

void MemberFacts::fillHabits(TemplateCell& cell, const Json& member) {
  cell.query("#user-hobby").text(textAt(member, "user_hobby"));
  cell.query("#user-addr").text(textAt(member, "user_addr"));
  cell.query("#user-regist").text(textAt(member, "user_regist"));
}

std::string MemberFacts::firstOf(const Json& record, std::string_view listKey, std::string_view key) {
  const Json* list = member(record, listKey);
  // The array and emptiness tests must come before front(), which needs at least one entry.
  return list && list->is_array() && !list->empty() ? textAt(list->front(), key) : std::string();
}

std::string MemberFacts::textIn(const Json& record, std::string_view part, std::string_view key) {
  const Json* inner = member(record, part);
  return inner ? textAt(*inner, key) : std::string();
}

}  // namespace qzv
