// One post of the feed list (FeedPostCell) with, on the signed-in
// member's own posts only, the delete button. Tappable as a whole
// (TAPPED); the template's "delButton" becomes DELDYNA and the avatar's
// "userActive" USERDYNA. At most nine pictures are laid out.
//
// Owned by the feed list. Main-loop thread only.
#pragma once

#include "feed/FeedPostCell.h"

namespace qzv {

class FindActiveDetailCell_iPhone : public FeedPostCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveDetailCell_iPhone";
  explicit FindActiveDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
