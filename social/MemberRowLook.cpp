/*
 * Fills a member row's elements from a JSON summary, with the caller's ids choosing the targets.
 * Each element is set on every call, so a reused row keeps no earlier member's values.
 */
#include "social/MemberRowLook.h"

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

std::string MemberRowLook::firstPhoto(const Json& member) {
  // Qualified because the parameter hides the function of the same name.
  const Json* photos = qzv::member(member, "user_imgs");
  if (!photos || !photos->is_array() || photos->empty()) return {};
  return textAt(photos->front(), "img_url");
}

void MemberRowLook::fill(TemplateCell& row, const Json& member, const MemberRowIds& ids, NoPhoto noPhoto) {
  const Json* gender = qzv::member(member, "user_gender");
  // Without a gender the badge is "woman_1.png" and the picture address below is empty.
  row.query(ids.badge).image(gender && intAt(*gender, "gender_id") == 1 ? "man_1.png" : "woman_1.png");
  row.query(ids.gender).imageUrl(gender ? textAt(*gender, "gender_img") : std::string());
  row.query(ids.nick).text(textAt(member, "user_nick"));
  row.query(ids.age).text(textAt(member, "user_age"));
  row.query(ids.sign).text(textAt(member, "user_sign"));
  const std::string photo = firstPhoto(member);
  if (!photo.empty())
    row.query(ids.avatar).imageUrl(photo);
  else
    row.query(ids.avatar).image(noPhoto == NoPhoto::placeholder ? placeholder : "");
}

}  // namespace qzv
