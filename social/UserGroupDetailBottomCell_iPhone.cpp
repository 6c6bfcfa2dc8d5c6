/*
 * Rewrites the information row from the cell's data whenever that data changes. Number, fee and
 * members come through GroupRecord, while the owner, description and date are read straight from
 * the JSON. A record that GroupRecord reports as not existing leaves the views as they were.
 */
#include "social/UserGroupDetailBottomCell_iPhone.h"

#include "platform/core/Utf16.h"
#include "platform/ui/view/Label.h"
#include "social/GroupRecord.h"

#include <array>

namespace qzv {

namespace {

constexpr std::string_view paidPrefix = "￥收费群：";
constexpr std::array<const char*, UserGroupDetailBottomCell_iPhone::shownMembers> avatarIds = {
    "#imgOne", "#imgTwo", "#imgThree", "#imgFour", "#imgFive", "#imgSix"};

// The img_url of the first photo of a member summary.
std::string avatarOf(const Json* member) {
  // A null member, or one whose user_imgs is missing, not an array or empty, yields an empty
  // string, so callers can pass a failed lookup straight in.
  const Json* photos = member ? qzv::member(*member, "user_imgs") : nullptr;
  if (!photos || !photos->is_array() || photos->empty()) return {};
  return textAt(photos->front(), "img_url");
}

}  // namespace

UserGroupDetailBottomCell_iPhone::UserGroupDetailBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

std::string UserGroupDetailBottomCell_iPhone::feeText(const Money& fee) {
  if (fee <= Money()) return "免费群";
  return std::string(paidPrefix) + fee.decimalText();
}

void UserGroupDetailBottomCell_iPhone::dataDidChange() {
  GroupRecord group(data());
  if (!group.exists()) return;
  query("#account").text(group.id());

  const std::string fee = feeText(group.fee());
  query("#sign").text(fee);
  if (auto* sign = query("#sign").as<Label>(); sign && group.isPaid()) {
    // The span counts UTF-16 units, not the UTF-8 bytes of std::string: the prefix is 5 units, so
    // "￥收费群：12.50" gets start 5 and length 10 - 5 = 5. The isPaid test matters, since the 3 units
    // of "免费群" less 5 would wrap round.
    const std::size_t start = utf16Length(paidPrefix);
    sign->addSpan({.start = start, .length = utf16Length(fee) - start, .color = Color::rgb(200, 100, 240)});
  }

  const Json members = group.members();
  // With four members, slots 0 to 3 are filled and 4 and 5 hidden; show() undoes a hide left by an
  // earlier, smaller group.
  for (std::size_t i = 0; i < avatarIds.size(); ++i) {
    if (i >= members.size()) {
      query(avatarIds[i]).hide();
      continue;
    }
    query(avatarIds[i]).show().imageUrl(avatarOf(member(members[i], "user")));
  }

  const Json* owner = member(data(), "user");
  query("#userImg").imageUrl(avatarOf(owner));
  query("#user").text(owner ? textAt(*owner, "user_nick") : std::string());
  query("#detail").text(textAt(data(), "group_detail"));
  query("#date").text(textAt(data(), "group_date"));
}

}  // namespace qzv
