/*
 * Creates the boards that the feed screens lead to and gives them their data before anyone shows
 * them. The two feed boards share one ActiveModel, whose loaded flag is cleared on each opening.
 */
#include "feed/FeedOpening.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenPhotoViewer.h"
#include "feed/ActiveModel.h"
#include "feed/FeedPostRecord.h"
#include "feed/FindActiveDetailsBoard_iPhone.h"
#include "feed/UserActiceBoard_iPhone.h"

namespace qzv {

std::shared_ptr<Board> FeedOpening::postDetail(Application& app, const Json& post) {
  app.shared<ActiveModel>().setLoaded(false);
  auto detail = Board::make<FindActiveDetailsBoard_iPhone>(app);
  detail->setActiveData(post);
  // With nobody signed in the uid is an empty string, not null.
  detail->setUid(Json(app.shared<CurrentUserStore>().ownId().value_or("")));
  return detail;
}

std::shared_ptr<Board> FeedOpening::memberFeed(Application& app, const Json& user) {
  app.shared<ActiveModel>().setLoaded(false);
  auto page = Board::make<UserActiceBoard_iPhone>(app);
  const Json* id = member(user, "user_id");
  // A summary without "user_id" opens with pid 0.
  page->setPid(id ? *id : Json(0));
  page->setUser(user);
  return page;
}

std::shared_ptr<ViewController> FeedOpening::photoViewer(Application& app, const Json& post, const Json& image,
                                                         std::string navTitle) {
  // Pages and start index come from the same post, so the index fits the pages handed over.
  return openBoard(app, OpenPhotoViewer{.goods = FeedPostRecord::viewerPages(post),
                                        .index = FeedPostRecord::viewerIndex(post, image),
                                        .navTitle = std::move(navTitle)});
}

}  // namespace qzv
