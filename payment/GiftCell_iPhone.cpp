/*
 * Fills one row of the given or received gifts from a nested record, taking the user, gender and
 * gift parts separately and formatting the amount.
 */
#include "payment/GiftCell_iPhone.h"

#include "platform/core/BidiIsolate.h"
#include "platform/core/Money.h"

namespace qzv {

namespace {

// Returns a shared empty object when the key is missing or holds something else, so callers can
// look fields up without checks. It is static so that the returned reference stays valid.
const Json& part(const Json& record, std::string_view key) {
  static const Json none = Json::object();
  const Json* found = record.is_object() ? member(record, key) : nullptr;
  return found && found->is_object() ? *found : none;
}

}  // namespace

GiftCell_iPhone::GiftCell_iPhone(Application& app) : TemplateCell(app) { declareClass(declaredClass); }

void GiftCell_iPhone::dataDidChange() {
  const Json& user = part(data(), "user");
  const Json& gender = part(data(), "user_gender");
  const Json& gift = part(data(), "gift");
  const Json* images = member(user, "user_imgs");
  const bool hasAvatar = images && images->is_array() && !images->empty();
  query("#activeimg").imageUrl(hasAvatar ? textAt((*images)[0], "img_url") : std::string());
  query("#username").text(textAt(user, "user_nick"));
  query("#birthbg").image(intAt(gender, "gender_id") == 1 ? "man_1.png" : "woman_1.png");
  query("#birthtitle").text(textAt(user, "user_age"));
  query("#seximg").imageUrl(textAt(gender, "gender_img"));
  const Json* price = member(data(), "give_price");
  const auto amount = price ? Money::fromJson(*price) : Money();
  // An absent price counts as zero; one that cannot be read as money is shown as sent. 12.5
  // becomes "+12.50", while zero and negative amounts get no plus.
  query("#money").text(!amount ? asText(*price) : (*amount > Money() ? "+" : "") + amount->decimalText());
  query("#wearimage").imageUrl(textAt(gift, "gift_img"));
  query("#names").text("名称：" + isolated(textAt(gift, "gift_name")) + "x" + textAt(data(), "give_num"));
  query("#price").text("价格：" + Money::yuanTextAt(gift, "gift_price"));
  query("#dates").text("日期：" + textAt(data(), "give_date"));
}

}  // namespace qzv
