// The member line of the feed rows: "#userImage" (avatar), "#userNick",
// "#userAge", "#birthbg" (the badge behind age and gender, "man_1.png"
// or "woman_1.png") and "#seximg" (the gender picture) of a member summary.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class TemplateCell;

class FeedMemberLine {
 public:
  static void fill(TemplateCell& cell, const Json& user);
};

}  // namespace qzv
