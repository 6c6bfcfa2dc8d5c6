/*
 * Fills the views of one notice row from its record, taking the person from "apply_user" and the
 * text and day from the notice itself.
 */
#include "feed/ActivityItemCell_iPhone.h"

#include "common/DateFormatter.h"
#include "feed/FeedPostRecord.h"

namespace qzv {

ActivityItemCell_iPhone::ActivityItemCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void ActivityItemCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const Json* found = member(data(), "apply_user");
  // Without a user object an empty one stands in, so the user's views are still set and keep
  // nothing from earlier data.
  const Json user = found && found->is_object() ? *found : Json::object();
  query("#sexBg").image(FeedPostRecord::genderBadge(user));
  query("#nick").text(textAt(user, "user_nick"));
  query("#birth").text(textAt(user, "user_age"));
  const Json* gender = member(user, "user_gender");
  query("#sexImg").imageUrl(gender ? textAt(*gender, "gender_img") : "");
  query("#userImg").imageUrl(FeedPostRecord::avatarUrl(user));
  query("#userSign").text(textAt(data(), "msg_content"));
  auto moment = DateFormatter::defaultDateFormatter().parse(textAt(data(), "msg_date"));
  // A date that does not parse shows as empty text; the ninth of March shows as "03-09".
  query("#date").text(moment ? DateFormatter::dateFormatterWithFormat("MM-dd").format(*moment) : "");
}

}  // namespace qzv
