/*
 * Shows a member's posts under a header row and turns taps into the post detail, the photo viewer
 * or the member's page. The member is set before the page appears; didAppear fills in a missing
 * one and only then asks the base class to load. buildRows lays out the rows the pager holds.
 */
#include "feed/UserActiceBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "feed/ActiveModel.h"
#include "feed/FeedDayHeader.h"
#include "feed/FeedOpening.h"
#include "feed/FeedRowHeight.h"
#include "feed/UserActiceBottomCell_iPhone.h"
#include "feed/UserActiceTopCell_iPhone.h"
#include "feed/UserActiveAddBoard_iPhone.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

constexpr CellClassName postClass{UserActiceBottomCell_iPhone::declaredClass};

}  // namespace

UserActiceBoard_iPhone::UserActiceBoard_iPhone(Application& app) : FeedPostListBoard(app, "UserActiceBoard_iPhone") {
  handle(UserActiceTopCell_iPhone::declaredClass, "INFO", [this](ViewSignal&) { openProfile(); });
  handle(std::string(postClass.text()), "TAPPED", &UserActiceBoard_iPhone::openPost);
  handle(std::string(postClass.text()), "PHOTOSLIDE", &UserActiceBoard_iPhone::openPhoto);
}

void UserActiceBoard_iPhone::load() {
  FeedPostListBoard::load();
  // The setting lives in the app-wide store, so a value left by another feed page is dropped
  // before this page's day flags are worked out.
  app().shared<SettingsStore>().remove(FeedDayHeader::setting);
}

void UserActiceBoard_iPhone::createViews() {
  PageLook::apply(*this, "");
  showBarButton(BarSide::right, BarButton::picture("activeright.png"));
  prepareList();
}

void UserActiceBoard_iPhone::didAppear() {
  CurrentUserStore& own = app().shared<CurrentUserStore>();
  // Without a stored record user_ becomes an empty object, which is no longer null, so later
  // appearances keep it.
  if (user_.is_null()) user_ = own.read().value_or(Json::object());
  if (pid_.is_null() || asInt(pid_).value_or(0) == 0) pid_ = Json(own.ownId().value_or("0"));
  setTitle(textAt(user_, "user_nick"));
  reloadWhenNeeded();
}

void UserActiceBoard_iPhone::rightTouched() {
  if (BoardStack* own = stack()) own->push(Board::make<UserActiveAddBoard_iPhone>(app()), true);
}

void UserActiceBoard_iPhone::buildRows(ListView& list) {
  const Json& posts = pages_.rows();
  const TextMetrics& metrics = textHeights_;
  SettingsStore& settings = app().shared<SettingsStore>();
  const Points width = list.lineBreadth();
  // The header takes item 0 and the posts are appended after it, so a member without posts still
  // gets a header.
  list.setTotal(1);
  list.setItem(0, {UserActiceTopCell_iPhone::declaredClass, user_, {width, UserActiceTopCell_iPhone::height},
                   ListRule::shortestLine, {}});
  list.appendRows(posts, [&](const Json& post) {
    // The first post is recognised by its address. This relies on appendRows handing over the
    // pager's own elements, not copies; front() is reached only when there is a post.
    Json row = {{"item", post}, {"show", FeedDayHeader::flagFor(settings, post, &post == &posts.front())}};
    return ListItem{postClass, std::move(row), {width, FeedRowHeight::memberRow(metrics, post)}};
  });
  // Without a next page there is nothing left for load-more to fetch.
  if (!pages_.hasNext()) list.showFooter(false);
}

void UserActiceBoard_iPhone::openPost(ViewSignal& signal) {
  auto* row = signal.sourceCell();
  const Json* post = row ? member(row->data(), "item") : nullptr;
  if (!post) return;
  auto detail = FeedOpening::postDetail(app(), *post);
  if (BoardStack* own = stack()) own->push(detail, true);
}

// The two halves come from different places: the row's data holds the whole post, the signal's
// object the tapped picture. Without a picture the viewer gets a null one; without a post nothing
// opens.
void UserActiceBoard_iPhone::openPhoto(ViewSignal& signal) {
  auto* row = signal.sourceCell();
  const Json* post = row ? member(row->data(), "item") : nullptr;
  const Json* item = signal.objectJson();
  const Json* image = item ? member(*item, "img") : nullptr;
  if (!post) return;
  present(FeedOpening::photoViewer(app(), *post, image ? *image : Json(), ""), true);
}

void UserActiceBoard_iPhone::openProfile() {
  if (BoardStack* own = stack()) own->push(openBoard(app(), OpenMemberPage{asText(pid_)}), true);
}

}  // namespace qzv
