/*
 * Writes one member summary into the named views of a feed row's template.
 */
#include "feed/FeedMemberLine.h"

#include "feed/FeedPostRecord.h"
#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

void FeedMemberLine::fill(TemplateCell& cell, const Json& user) {
  cell.query("#userImage").imageUrl(FeedPostRecord::avatarUrl(user));
  cell.query("#userNick").text(textAt(user, "user_nick"));
  cell.query("#userAge").text(textAt(user, "user_age"));
  cell.query("#birthbg").image(FeedPostRecord::genderBadge(user));
  // A summary without "user_gender" still sets the picture, with an empty URL, instead of skipping
  // the step.
  const Json* gender = member(user, "user_gender");
  cell.query("#seximg").imageUrl(gender ? textAt(*gender, "gender_img") : "");
}

}  // namespace qzv
