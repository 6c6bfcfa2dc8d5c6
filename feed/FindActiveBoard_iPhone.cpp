/*
 * Shows a paged list of posts and carries out what its rows ask for. Each row raises a named
 * signal, which the constructor ties to a method; likes and deletions go to the server through
 * FindModel and come back to liked() and deleted(). The post concerned is kept in activeData_ or
 * delData_ in between, because the handlers do not read it from the reply. The rows are then
 * changed locally in pages_ and redrawn, without loading the list again.
 */
#include "feed/FindActiveBoard_iPhone.h"

#include "common/PageLook.h"
#include "feed/ActiveModel.h"
#include "feed/FeedOpening.h"
#include "feed/FeedPostRecord.h"
#include "feed/FeedRowHeight.h"
#include "feed/FindActiveDetailCell_iPhone.h"
#include "feed/UserActiveAddBoard_iPhone.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

constexpr CellClassName rowClass{FindActiveDetailCell_iPhone::declaredClass};
constexpr const char* pageName = "Dynamic";

// The post a signal carries, or a shared null value. That value is static so that the returned
// reference stays valid after the call.
const Json& postOf(ViewSignal& signal) {
  static const Json none;
  const Json* post = signal.objectJson();
  return post ? *post : none;
}

}  // namespace

FindActiveBoard_iPhone::FindActiveBoard_iPhone(Application& app) : FeedPostListBoard(app, "FindActiveBoard_iPhone") {
  handle(std::string(rowClass.text()), "TAPPED", &FindActiveBoard_iPhone::openDetail);
  handle(std::string(rowClass.text()), "PHOTOSLIDE", &FindActiveBoard_iPhone::openPhoto);
  handle(std::string(rowClass.text()), "GOOD", &FindActiveBoard_iPhone::like);
  handle(std::string(rowClass.text()), "DELDYNA", &FindActiveBoard_iPhone::askDelete);
  handle(std::string(rowClass.text()), "USERDYNA", &FindActiveBoard_iPhone::openPoster);
  onReply(FindController::addDynamicgood, &FindActiveBoard_iPhone::liked);
  onReply(FindController::delUserdynamic, &FindActiveBoard_iPhone::deleted);
}

void FindActiveBoard_iPhone::load() {
  FeedPostListBoard::load();
  findModel_ = &bindShared<FindModel>();
}

void FindActiveBoard_iPhone::createViews() {
  PageLook::apply(*this, "动态");
  // The pid has to be set before the views are created; a board with none gets no composer button,
  // and rightTouched() checks the same condition.
  if (!pid_.is_null()) showBarButton(BarSide::right, BarButton::picture("activeright.png"));
  prepareList();
}

void FindActiveBoard_iPhone::willAppear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void FindActiveBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

void FindActiveBoard_iPhone::didAppear() { reloadWhenNeeded(); }

void FindActiveBoard_iPhone::leftTouched() {
  // The flag lives in the shared model, so clearing it makes the next feed page that appears load
  // afresh.
  activeModel_->setLoaded(false);
  Board::leftTouched();
}

void FindActiveBoard_iPhone::rightTouched() {
  if (pid_.is_null()) return;
  if (BoardStack* own = stack()) own->push(Board::make<UserActiveAddBoard_iPhone>(app()), true);
}

void FindActiveBoard_iPhone::buildRows(ListView& list) {
  const TextMetrics& metrics = textHeights_;
  const Points width = list.lineBreadth();
  // The row height is computed here from the same post the cell will show, so a changed post gets
  // its new height at the next reload.
  list.setRows(pages_.rows(), [&](const Json& post) -> ListItem {
    return {rowClass, post, {width, FeedRowHeight::feedRow(metrics, post)}};
  });
  if (!pages_.hasNext()) list.showFooter(false);
}

void FindActiveBoard_iPhone::like(ViewSignal& signal) {
  // Kept for liked(), which finds the rows to change by this post's id.
  activeData_ = postOf(signal);
  // A row without its post id has nothing to like.
  if (FeedPostRecord::liked(activeData_) || isNullOrAbsent(activeData_, "dynamic_id")) return;
  showLoading();
  findModel_->addDynamicgood(Json{{"did", valueAt(activeData_, "dynamic_id")}}, this);
}

void FindActiveBoard_iPhone::liked(const ApiReply&) {
  // The same post can stand in the list more than once, so the loop does not stop at the first
  // match. Each matching row counts up from its own "goods_nums".
  for (Json& post : pages_.rows())
    if (FeedPostRecord::sameId(post, activeData_)) post = FeedPostRecord::withLike(post);
  if (ListView* rows = list()) rows->reloadData();
}

void FindActiveBoard_iPhone::askDelete(ViewSignal& signal) {
  // Kept through both the dialog and the request: the dialog's answer reads the id from it, and
  // deleted() finds the rows by it.
  delData_ = postOf(signal);
  auto alert = AlertDialog::make(app(), "提示", "您确定要删除此条动态吗？", "确定", {"取消"});
  alert->setDelegate(*this);
  alert->show();
}

void FindActiveBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  // Button 0 is the confirming one; any other leaves the post alone and sends nothing.
  if (buttonIndex != 0) return;
  showLoading();
  findModel_->delUserdynamic(Json(textAt(delData_, "dynamic_id")), this);
}

void FindActiveBoard_iPhone::deleted(const ApiReply&) {
  Json& posts = pages_.rows();
  // Erasing returns the position after the removed post, so the iterator moves on by one only when
  // a post stays. This way two matching neighbours are both removed.
  for (auto it = posts.begin(); it != posts.end();)
    it = FeedPostRecord::sameId(*it, delData_) ? posts.erase(it) : it + 1;
  if (ListView* rows = list()) rows->reloadData();
}

void FindActiveBoard_iPhone::openPhoto(ViewSignal& signal) {
  auto* row = signal.sourceCell();
  if (!row) return;
  // The signal carries just the touched picture under "img"; the post with all its pictures comes
  // from the row itself.
  const Json* image = member(postOf(signal), "img");
  present(FeedOpening::photoViewer(app(), row->data(), image ? *image : Json()), true);
}

void FindActiveBoard_iPhone::openDetail(ViewSignal& signal) {
  auto* row = signal.sourceCell();
  if (!row) return;
  auto detail = FeedOpening::postDetail(app(), row->data());
  if (BoardStack* own = stack()) own->push(detail, true);
}

void FindActiveBoard_iPhone::openPoster(ViewSignal& signal) {
  // A post without a user record passes on an empty object, not null.
  auto page = FeedOpening::memberFeed(app(), FeedPostRecord::user(postOf(signal)));
  if (BoardStack* own = stack()) own->push(page, true);
}

}  // namespace qzv
