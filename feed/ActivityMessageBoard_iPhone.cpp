/*
 * Shows the notices as a paged list, opens the post behind a tapped row and deletes a row on
 * request. The pager asks for pages through getDynamicMessage, and pageRead hands it the replies.
 * A tap runs from openPost through ActiveModel's detail read to postRead, which pushes the post's
 * page; a delete runs from remove to removed. load must bind the models before createViews
 * restarts the pager, because the page request goes through messageManageModel_.
 */
#include "feed/ActivityMessageBoard_iPhone.h"

#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "feed/ActivityEditCell_iPhone.h"
#include "feed/ActivityItemCell_iPhone.h"
#include "feed/FeedOpening.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

constexpr CellClassName rowClass{ActivityEditCell_iPhone::declaredClass};

// Prefers the object the signal carries, then the data of the cell that raised it. The static null
// covers a signal with neither, so the returned reference is valid in each case.
const Json& noticeOf(ViewSignal& signal) {
  static const Json none;
  if (const Json* notice = signal.objectJson()) return *notice;
  TemplateCell* cell = signal.sourceCell();
  return cell ? cell->data() : none;
}

}  // namespace

ActivityMessageBoard_iPhone::ActivityMessageBoard_iPhone(Application& app)
    : Board(app), pages_([this](int page) {
        // Runs when the pager wants a page, not during construction, when messageManageModel_ is
        // not yet bound.
        return messageManageModel_->getDynamicMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(ActivityItemCell_iPhone::declaredClass, "TAPPED", &ActivityMessageBoard_iPhone::openPost);
  handle(ActivityEditCell_iPhone::declaredClass, "DELACTIVITY", &ActivityMessageBoard_iPhone::remove);
  onReply(MessageController::getDynamicMessage, &ActivityMessageBoard_iPhone::pageRead,
          {.whenNotAccepted = [this] { endLoading(); }});
  // A delete that is not accepted only ends the loading; the pager is not told of a removal.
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
    setUpList(*rows, {.baseInsets = true,
                      .reload = [this](ListView& l) { pages_.fill(l, rowClass, ActivityItemCell_iPhone::height); },
                      .pager = &pages_});
  pages_.restart();
}

void ActivityMessageBoard_iPhone::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void ActivityMessageBoard_iPhone::pageRead(const ApiReply& reply) {
  // A reply the pager does not take as its own stops here: the rows stay as they are and readMsg
  // is not sent.
  if (!pages_.answers(reply)) return;
  pages_.arrived(reply, reply.value("page"), reply.list("dynamicMsgInfoArray"), list());
  messageManageModel_->readMsg(Json("5"), this);
}

void ActivityMessageBoard_iPhone::openPost(ViewSignal& signal) {
  const Json* post = member(noticeOf(signal), "dynamic");
  showLoading();
  // A notice without "dynamic" still sends the request, with a null id.
  activeModel_->getActiveDetail(post ? valueAt(*post, "dynamic_id") : Json(), this);
}

void ActivityMessageBoard_iPhone::postRead(const ApiReply&) {
  // ActiveModel keeps the post before it forwards the message, so this is the post of the reply
  // being handled.
  const Json& post = activeModel_->userDynamic();
  // A post without its id is no post the detail can show.
  if (!post.is_object() || textAt(post, "dynamic_id").empty()) {
    app().shared<ToastCenter>().showMessage(*this, "此动态为空！");
    return;
  }
  auto detail = FeedOpening::postDetail(app(), post);
  if (BoardStack* own = stack()) own->push(detail, true);
}

void ActivityMessageBoard_iPhone::remove(ViewSignal& signal) {
  pages_.removing(noticeOf(signal));
  // The pager holds the notice until the answer comes: the request takes its id from there, and
  // removed can then finish without the reply naming the row.
  const Json& notice = pages_.deleting();
  messageManageModel_->delMessage(Json{{"mid", valueAt(notice, "msgId")}, {"cid", "5"}}, this);
}

void ActivityMessageBoard_iPhone::removed(const ApiReply&) {
  endLoading();
  pages_.removed(list());
}

}  // namespace qzv
