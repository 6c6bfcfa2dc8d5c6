// One member's feed page: a header with the member's photo, nick, age,
// gender badge and signature, then the member's posts, 20 a page, each
// headed by its day when the day changes, with pull-to-refresh and
// load-more. A post opens the post detail, a picture the photo viewer
// (through all the post's pictures), the header the member's page; the
// right bar button opens the composer (on every member's page). Without
// a member it shows the signed-in one. The posts load each time the page
// comes on screen with the shared feed model's loaded flag clear. It acts
// only on the replies to its own searches; every search carries the
// signed-in member's id as the viewer.
//
// Opened through OpenMemberFeed or FeedOpening::memberFeed; owned by its
// stack. Main-loop thread only.
#pragma once

#include "feed/FeedPostListBoard.h"

namespace qzv {

class ViewSignal;

class UserActiceBoard_iPhone : public FeedPostListBoard {
 public:
  explicit UserActiceBoard_iPhone(Application& app);

  // The member's "user_id"; 0 or null: the signed-in member.
  void setPid(Json pid) { pid_ = std::move(pid); }
  // The member's record or summary; null: the signed-in member's record.
  void setUser(Json user) { user_ = std::move(user); }
  const Json& user() const { return user_; }

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;
  void rightTouched() override;

 private:
  void buildRows(ListView& list) override;
  void openPost(ViewSignal& signal);
  void openPhoto(ViewSignal& signal);
  void openProfile();

  Json user_;
};

}  // namespace qzv
