#include "feed/ActivityMessageBoard_iPhone.h"

#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "common/PageLook.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "feed/ActivityItemCell_iPhone.h"
#include "feed/FeedListSetup.h"
#include "feed/FeedOpening.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

const Json& noticeOf(ViewSignal& signal) {
  static const Json none;
  if (const Json* notice = signal.objectJson()) return *notice;
  TemplateCell* cell = signal.sourceCell();
  return cell ? cell->data() : none;
}

}  // namespace

ActivityMessageBoard_iPhone::ActivityMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("ActivityMessageBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("ActivityItemCell_iPhone", "TAPPED", &ActivityMessageBoard_iPhone::openPost);
  handle("ActivityEditCell_iPhone", "DELACTIVITY", &ActivityMessageBoard_iPhone::remove);
  onReply(MessageController::getDynamicMessage, &ActivityMessageBoard_iPhone::pageRead,
          {.whenNotAccepted = [this] { endLoading(); }});
  onReply(MessageController::delMessage, &ActivityMessageBoard_iPhone::removed,
          {.whenNotAccepted = [this] { endLoading(); }});
  onReply(ActiveController::getActiveDetail, &ActivityMessageBoard_iPhone::postRead);
}

void ActivityMessageBoard_iPhone::load() {
  messageManageModel_ = &bindOwn<MessageManageModel>();
  activeModel_ = &bindShared<ActiveModel>();
}

ListView* ActivityMessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void ActivityMessageBoard_iPhone::createViews() {
  PageLook::apply(*this, "动态消息");
  if (ListView* rows = list())
    FeedListSetup::prepare(*rows, {.reload = [this](ListView& l) { buildRows(l); },
                                   .refresh = [this] { refresh(); },
                                   .loadMore = [this] { loadMore(); }});
  requestPage(1);
}

void ActivityMessageBoard_iPhone::requestPage(int page) {
  messageManageModel_->getDynamicMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
}

void ActivityMessageBoard_iPhone::refresh() {
  itemArray_ = Json::array();
  pageNo_ = 1;
  requestPage(1);
  if (ListView* rows = list()) rows->showFooter(true);
}

void ActivityMessageBoard_iPhone::loadMore() {
  if (hasNext_) {
    requestPage(pageNo_ + 1);
    return;
  }
  FeedListSetup::noMorePages(list());
}

void ActivityMessageBoard_iPhone::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void ActivityMessageBoard_iPhone::buildRows(ListView& list) {
  list.setTotal(itemArray_.size());
  for (std::size_t i = 0; i < itemArray_.size(); ++i)
    list.setItem(i, {"ActivityEditCell_iPhone", itemArray_[i], {list.lineBreadth(), ActivityItemCell_iPhone::height},
                     ListRule::acrossLines, {}});
  if (!hasNext_) list.showFooter(false);
}

void ActivityMessageBoard_iPhone::pageRead(const ApiReply&) {
  endLoading();
  const Json& page = messageManageModel_->page();
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(pageNo_));
  if (pageNo_ == 1) itemArray_ = Json::array();
  hasNext_ = intAt(page, "has_next").value_or(0) != 0;
  const Json& notices = messageManageModel_->dynamicMsgInfoArray();
  if (notices.is_array())
    for (const Json& notice : notices) itemArray_.push_back(notice);
  if (ListView* rows = list()) {
    rows->showFooter(hasNext_);
    rows->reloadData();
  }
  messageManageModel_->readMsg(Json("5"), this);
}

void ActivityMessageBoard_iPhone::openPost(ViewSignal& signal) {
  const Json* post = member(noticeOf(signal), "dynamic");
  app().shared<ToastCenter>().showLoading(*this);
  activeModel_->getActiveDetail(post ? post->value("dynamic_id", Json()) : Json(), this);
}

void ActivityMessageBoard_iPhone::postRead(const ApiReply&) {
  const Json& post = activeModel_->userDynamic();
  if (!post.is_object()) {
    app().shared<ToastCenter>().showMessage(*this, "此动态为空！");
    return;
  }
  auto detail = FeedOpening::postDetail(app(), post);
  if (BoardStack* own = stack()) own->push(detail, true);
}

void ActivityMessageBoard_iPhone::remove(ViewSignal& signal) {
  delItem_ = noticeOf(signal);
  messageManageModel_->delMessage(Json{{"mid", delItem_.value("msgId", Json())}, {"cid", "5"}}, this);
}

void ActivityMessageBoard_iPhone::removed(const ApiReply&) {
  endLoading();
  for (auto it = itemArray_.begin(); it != itemArray_.end();)
    it = *it == delItem_ ? itemArray_.erase(it) : it + 1;
  if (ListView* rows = list()) rows->reloadData();
}

}  // namespace qzv
