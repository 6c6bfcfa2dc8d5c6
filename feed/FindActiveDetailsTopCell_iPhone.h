// The post at the head of the post detail (FeedPostCell) without a delete
// button and with all its pictures laid out. The avatar's
// "userActiveDetail" becomes USERACTIVEINFO and the nick's "userInfo"
// USERINFO (the poster's member page); tappable (TAPPED).
//
// Owned by the detail's list. Main-loop thread only.
#pragma once

#include "feed/FeedPostCell.h"

namespace qzv {

class FindActiveDetailsTopCell_iPhone : public FeedPostCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveDetailsTopCell_iPhone";
  explicit FindActiveDetailsTopCell_iPhone(Application& app);
};

}  // namespace qzv
