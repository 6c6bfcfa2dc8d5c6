/*
 * Shows one post with its comments or likes, and lets the member comment, answer, like and delete.
 * The post lives in activeData_, which feeds both fixed rows at the top; the records below them
 * come from pages_, which asks for each page through requestPage(). cid_ selects the kind of
 * record, 2 for comments and 1 for likes, and has to agree with the tab setting that the tabs cell
 * reads. Changes to the post clear the shared model's loaded flag, so that the feed list behind
 * this page loads again when it reappears.
 */
#include "feed/FindActiveDetailsBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/ListSetup.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "common/TextWeight.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "feed/FaceToolBar.h"
#include "feed/FeedOpening.h"
#include "feed/FeedPostRecord.h"
#include "feed/FeedRowHeight.h"
#include "feed/FindActiveDetailMeddleCell_iPhone.h"
#include "feed/FindActiveDetailsBottomCell_iPhone.h"
#include "feed/FindActiveDetailsTopCell_iPhone.h"
#include "platform/core/BidiIsolate.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/window/Screen.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

constexpr CellClassName topClass{FindActiveDetailsTopCell_iPhone::declaredClass};
constexpr CellClassName tabsClass{FindActiveDetailMeddleCell_iPhone::declaredClass};
constexpr CellClassName replyClass{FindActiveDetailsBottomCell_iPhone::declaredClass};
constexpr const char* pageName = "DynamicDetail";

}  // namespace

FindActiveDetailsBoard_iPhone::FindActiveDetailsBoard_iPhone(Application& app)
    : Board(app), textHeights_(TextMeasure::of(app)), pages_([this](int page) { return requestPage(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(std::string(topClass.text()), "GOOD", [this](ViewSignal&) { like(); });
  handle(std::string(topClass.text()), "PHOTOSLIDE", &FindActiveDetailsBoard_iPhone::openPhoto);
  handle(std::string(topClass.text()), "USERACTIVEINFO", [this](ViewSignal&) { openMemberFeed(FeedPostRecord::user(activeData_)); });
  handle(std::string(topClass.text()), "USERINFO", [this](ViewSignal&) {
    // Only the id is passed on here, while USERACTIVEINFO hands over the whole user record.
    const std::string poster = textAt(FeedPostRecord::user(activeData_), "user_id");
    if (BoardStack* own = stack()) own->push(openBoard(this->app(), OpenMemberPage{poster}), true);
  });
  handle(std::string(tabsClass.text()), "GETREPLY", [this](ViewSignal&) { showTab(2, commentPageSize); });
  handle(std::string(tabsClass.text()), "GETGOODS", [this](ViewSignal&) { showTab(1, likePageSize); });
  handle(std::string(replyClass.text()), "TAPPED", &FindActiveDetailsBoard_iPhone::answer);
  handle(std::string(replyClass.text()), "USERDYNA", [this](ViewSignal& signal) {
    const Json* reply = signal.objectJson();
    openMemberFeed(reply ? FeedPostRecord::user(*reply) : Json::object());
  });
  // Refused replies also reach pageArrived(), which has to end the list's loading state for them
  // too. When no reply is accepted at all, the extra callback does the same.
  onReply(ActiveController::getActiveReplay, &FindActiveDetailsBoard_iPhone::pageArrived,
          {.handlesRefusals = true, .whenNotAccepted = [this] {
             if (ListView* rows = list()) rows->endLoading();
           }});
  onReply(FindController::addDynamicreply, &FindActiveDetailsBoard_iPhone::commented, {.handlesRefusals = true});
  onReply(FindController::addDynamicgood, &FindActiveDetailsBoard_iPhone::liked, {.failureText = "网络异常！"});
  // A failed deletion has to reset loading_, or alertViewClickedButtonAtIndex() would turn down
  // every further try.
  onReply(FindController::delUserdynamic, &FindActiveDetailsBoard_iPhone::deleted,
          {.whenNotAccepted = [this] { loading_ = 0; }});
}

FindActiveDetailsBoard_iPhone::~FindActiveDetailsBoard_iPhone() = default;

void FindActiveDetailsBoard_iPhone::load() {
  activeModel_ = &bindShared<ActiveModel>();
  findModel_ = &bindShared<FindModel>();
  // The setting is shared and outlives the board, so "good" left by an earlier detail page would
  // mark the wrong tab.
  app().shared<SettingsStore>().set(FindActiveDetailMeddleCell_iPhone::typeSetting, Json("replay"));
}

ListView* FindActiveDetailsBoard_iPhone::list() { return query("#activeDetailsList").as<ListView>(); }

bool FindActiveDetailsBoard_iPhone::ownsPost() const {
  return FeedPostRecord::isOwnedBy(activeData_, app().shared<CurrentUserStore>().ownId());
}

void FindActiveDetailsBoard_iPhone::createViews() {
  PageLook::apply(*this, "动态详情");
  if (ownsPost()) showBarButton(BarSide::right, BarButton::picture("activityDel.png"));
  if (ListView* rows = list())
    setUpList(*rows, {.baseInsets = true,
                      .reload = [this](ListView& l) { buildRows(l); },
                      .loadMore = [this](ListView& l) { pages_.loadMore(&l); }});
  app().shared<KeyboardMonitor>();
  // Moves the list up to make room for the keyboard; sendTextAction() brings it back to 0.
  observeWhileLoaded(KeyboardMonitor::didShowNotification, [this](const Notification&) { slideList(-216); });
  const Size screen = app().shared<Screen>().size();
  // The bar starts one bar height below the screen's lower edge, out of sight.
  bar_ = FaceToolBar::make(app(), Rect{0, screen.height + FaceToolBar::rowHeight, screen.width, FaceToolBar::rowHeight},
                           view());
  // shared_from_this() works only once a shared pointer owns the board, so this cannot move into
  // the constructor.
  bar_->setDelegate(std::static_pointer_cast<FindActiveDetailsBoard_iPhone>(shared_from_this()));
  view()->addSubview(bar_);
}

void FindActiveDetailsBoard_iPhone::willAppear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void FindActiveDetailsBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

void FindActiveDetailsBoard_iPhone::didAppear() {
  // Coming back from a pushed page keeps the records while the flag is still set; a cleared flag
  // starts again from page 1.
  if (activeModel_->loaded()) return;
  showLoading();
  pages_.restart();
}

ApiMessagePtr FindActiveDetailsBoard_iPhone::requestPage(int page) {
  return activeModel_->getActiveReplay(valueAt(activeData_, "dynamic_id"), uid_, cid_, page, pageSize_, this);
}

// Both fields are set before the restart, because requestPage() reads them when the first page is
// asked for.
void FindActiveDetailsBoard_iPhone::showTab(int cid, int pageSize) {
  cid_ = cid;
  pageSize_ = pageSize;
  showLoading();
  pages_.restart();
}


void FindActiveDetailsBoard_iPhone::buildRows(ListView& list) {
  const TextMetrics& metrics = textHeights_;
  const Points width = list.lineBreadth();
  const Json& records = pages_.rows();
  // Rows 0 and 1 are the post and its tabs, and the records follow from row 2. Both fixed rows
  // hold the same activeData_, so one change to it updates the like count in the two places.
  list.setTotal(2);
  // The last argument of feedRow() lifts the three-line limit: ten pictures get four grid lines
  // here, not three.
  list.setItem(0, {topClass, activeData_, {width, FeedRowHeight::feedRow(metrics, activeData_, true)},
                   ListRule::shortestLine, {}});
  list.setItem(1, {tabsClass, activeData_, {width, FindActiveDetailMeddleCell_iPhone::height}, ListRule::shortestLine, {}});
  list.appendRows(records, [&](const Json& reply) {
    return ListItem{replyClass, reply, {width, FeedRowHeight::replyRow(metrics, reply, cid_)}};
  });
  if (!pages_.hasNext()) list.showFooter(false);
}

void FindActiveDetailsBoard_iPhone::pageArrived(const ApiReply& reply) {
  // A late reply of the other tab or an earlier page is dropped.
  if (!pages_.answers(reply)) return;
  ListView* rows = list();
  // Done before the reply is judged, so that a refused page does not leave the list loading.
  if (rows) rows->endLoading();
  if (!reply.accepted()) return;
  const Json page = reply.value("page");
  pages_.arrived(reply, page, reply.list("dynamicReplyArray"));
  if (rows) rows->showFooter(pages_.hasNext());
  const int total = static_cast<int>(intAt(page, "total_results").value_or(0));
  if (cid_ == 2) {
    // The server's total replaces the comment count, so comments made by others are counted as
    // well.
    replyNum_ = total;
  } else {
    // The likes tab does not offer load-more, whatever the reply says about further pages.
    if (rows) rows->showFooter(false);
    goodNum_ = total;
  }
  // This has to come before the reload, since the tabs cell takes its number from the post: a
  // total of 12 shows as "评论（12）". A likes reply writes the last known comment total again.
  activeData_["reply_nums"] = std::to_string(replyNum_);
  if (rows) rows->reloadData();
}

void FindActiveDetailsBoard_iPhone::slideList(Points y) {
  ListView* rows = list();
  if (!rows) return;
  // Starts from the present frame and changes y alone, so the list keeps its size and its rows are
  // not laid out for a new width.
  Rect frame = rows->frame();
  frame.y = y;
  app().shared<Animator>().run(
      Animation({.duration = seconds(0.3)}).frame(std::static_pointer_cast<View>(rows->shared()), frame));
}

void FindActiveDetailsBoard_iPhone::sendTextAction(const std::string& text) {
  // The list goes back down first, whether or not the text is then sent.
  slideList(0);
  const std::string trimmed = trimWhitespace(text);
  if (trimmed.empty()) {
    // Sending blank text gives up the answer begun in answer(), so the next text is a plain
    // comment on the post.
    replayItem_ = Json::object();
    return;
  }
  // Text over the limit leaves replayItem_ in place, so a shortened version still answers the same
  // comment.
  if (convertToInt(trimmed) > maxCommentWeight) {
    app().shared<ToastCenter>().showMessage(*this, "评论不得大于700个字或1400个字符！");
    return;
  }
  showLoading();
  Json comment = {{"did", valueAt(activeData_, "dynamic_id")}, {"content", text}};
  // The two extra keys are sent only when a comment is being answered; a plain comment carries
  // just "did" and "content".
  if (!isNullOrAbsent(replayItem_, "cid")) {
    comment["cid"] = replayItem_["cid"];
    comment["ruid"] = valueAt(replayItem_, "ruid");
  }
  findModel_->addDynamicreply(comment, this);
}

void FindActiveDetailsBoard_iPhone::commented(const ApiReply& reply) {
  // Cleared on every outcome, refusal included, so that a later comment is not attached to this
  // one's target by mistake.
  replayItem_ = Json::object();
  ToastCenter& tips = app().shared<ToastCenter>();
  if (!reply.accepted()) {
    tips.showMessage(*this, reply.msgdetail());
    return;
  }
  tips.dismiss(*this);
  // An accepted reply can still report failure: a missing result is read as 0 and handled like any
  // value that is not positive.
  if (reply.result().value_or(0) <= 0) {
    tips.showMessage(*this, "评论失败！");
    return;
  }
  // A comment may be sent while the likes tab is open, so the record kind and the tab setting both
  // switch to comments before the pages restart and show the new entry.
  cid_ = 2;
  app().shared<SettingsStore>().set(FindActiveDetailMeddleCell_iPhone::typeSetting, Json("replay"));
  pages_.clear();
  pages_.restart();
  activeModel_->setLoaded(false);
}

void FindActiveDetailsBoard_iPhone::answer(ViewSignal& signal) {
  const Json* reply = signal.objectJson();
  auto* row = signal.sourceCell();
  // Uses the signal's own record and falls back on the row's data. The expression yields a
  // temporary, which the const reference keeps alive until the method ends.
  const Json& record = reply ? *reply : (row ? row->data() : Json::object());
  const Json writer = FeedPostRecord::user(record);
  // Remembered until the text is sent: "cid" names the comment answered and "ruid" its writer.
  replayItem_ = {{"cid", valueAt(record, "replay_id")}, {"ruid", valueAt(writer, "user_id")}};
  // The nickname is isolated so that right-to-left letters in it do not reorder the prefix and the
  // colon around it.
  if (bar_) bar_->selectedTextView("回复" + isolated(textAt(writer, "user_nick")) + ":");
}

void FindActiveDetailsBoard_iPhone::like() {
  if (FeedPostRecord::liked(activeData_)) return;
  showLoading();
  findModel_->addDynamicgood(Json{{"did", valueAt(activeData_, "dynamic_id")}}, this);
}

void FindActiveDetailsBoard_iPhone::liked(const ApiReply&) {
  // Changed locally without asking the server again: a count of "4" becomes "5", and the set
  // "has_good" makes like() ignore further taps.
  activeData_ = FeedPostRecord::withLike(activeData_);
  if (ListView* rows = list()) rows->reloadData();
  activeModel_->setLoaded(false);
}

void FindActiveDetailsBoard_iPhone::rightTouched() {
  // The button is shown by the ownership found when the views were created, so ownership is
  // checked again at the tap.
  if (!ownsPost()) return;
  auto alert = AlertDialog::make(app(), "提示", "您确定要删除此条动态吗？", "确定", {"取消"});
  alert->setDelegate(*this);
  alert->show();
}

void FindActiveDetailsBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  // Besides the confirming button 0, this needs no deletion under way, so a second confirmation
  // cannot send the request twice, and a post that still belongs to the signed-in member.
  if (buttonIndex != 0 || loading_ != 0 || !ownsPost()) return;
  findModel_->delUserdynamic(Json(textAt(activeData_, "dynamic_id")), this);
  loading_ = 1;
}

void FindActiveDetailsBoard_iPhone::deleted(const ApiReply&) {
  loading_ = 0;
  // Cleared before leaving, so that the feed list finds it clear on reappearing and loads without
  // the deleted post.
  activeModel_->setLoaded(false);
  if (BoardStack* own = stack()) own->pop(true);
}

void FindActiveDetailsBoard_iPhone::openPhoto(ViewSignal& signal) {
  const Json* item = signal.objectJson();
  // The signal supplies only the touched picture; the viewer gets its pages from the post. Without
  // a picture a null value is passed.
  const Json* image = item ? member(*item, "img") : nullptr;
  present(FeedOpening::photoViewer(app(), activeData_, image ? *image : Json()), true);
}

void FindActiveDetailsBoard_iPhone::openMemberFeed(const Json& user) {
  auto page = FeedOpening::memberFeed(app(), user);
  if (BoardStack* own = stack()) own->push(page, true);
}

}  // namespace qzv
