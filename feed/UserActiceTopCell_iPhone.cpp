/*
 * Fills the member header from the record. Photo and badge are hidden first and come back only
 * once the data proves to be an object, so an earlier member's picture does not linger.
 */
#include "feed/UserActiceTopCell_iPhone.h"

#include "feed/FeedPostRecord.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

UserActiceTopCell_iPhone::UserActiceTopCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "info", [this](ViewSignal&) { raise("INFO", data()); });
}

void UserActiceTopCell_iPhone::dataDidChange() {
  query("#activeimg").hide();
  query("#birthbg").hide();
  const Json& user = data();
  if (!user.is_object()) return;
  query("#activeimg").show().imageUrl(FeedPostRecord::avatarUrl(user));
  query("#birthbg").show().image(FeedPostRecord::genderBadge(user));
  query("#activebg").image("activetoppic.png");
  query("#username").text(textAt(user, "user_nick"));
  query("#birthtitle").text(textAt(user, "user_age"));
  const Json* gender = member(user, "user_gender");
  query("#seximg").imageUrl(gender ? textAt(*gender, "gender_img") : "");
  const Json* sign = member(user, "user_sign");
  // A missing or null signature is kept apart from an empty one: a record without the field shows
  // nothing, while "" gets the stock line.
  if (!sign || sign->is_null())
    query("#say").text("");
  else
    query("#say").text(asText(*sign).empty() ? "这个家伙很懒，什么都没有留下" : asText(*sign));
}

}  // namespace qzv
