/*
 * Shows the trade notices page by page and lets the member open or delete them. NoticePages
 * decides which page to ask for and calls back into this board to send the request through
 * messageManageModel_. load() sets that pointer, so it has to run before createViews() starts the
 * paging. Accepted replies reach pageArrived() and removed(), which pass them on to pages_
 * together with the list.
 */
#include "orders/PayMessageBoard_iPhone.h"

#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "common/PageLook.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "common/ListSetup.h"
#include "orders/PayCell_iphone.h"
#include "orders/PayEditCell_iPhone.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 80;
constexpr const char* tradeCategory = "4";

const Json& dataOf(const ViewSignal& signal) {
  // A signal that comes from no cell yields this null value, which remove() turns away because it
  // is no object.
  static const Json none;
  const TemplateCell* cell = signal.sourceCell();
  return cell ? cell->data() : none;
}

}  // namespace

PayMessageBoard_iPhone::PayMessageBoard_iPhone(Application& app)
    : Board(app), pages_([this](int page) {
        // The model pointer is read when a page is asked for, not here, where it is still null.
        return messageManageModel_->orderMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(PayCell_iphone::declaredClass, "TAPPED", [this](ViewSignal& signal) { open(dataOf(signal)); });
  handle("DELPAY", [this](ViewSignal& signal) { remove(dataOf(signal)); });
  // Shared by both operations, so that a page or a deletion that is not accepted also ends the
  // list's loading state.
  const ReplyRules rules{.whenNotAccepted = [this] { endLoading(); }};
  onReply(MessageController::orderMessage, &PayMessageBoard_iPhone::pageArrived, rules);
  onReply(MessageController::delMessage, &PayMessageBoard_iPhone::removed, rules);
}

ListView* PayMessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void PayMessageBoard_iPhone::load() { messageManageModel_ = &bindOwn<MessageManageModel>(); }

void PayMessageBoard_iPhone::createViews() {
  PageLook::apply(*this, "交易消息");
  if (ListView* rows = list()) {
    setUpList(*rows, {.baseInsets = true,
                      .reload =
                          [this](ListView& list) { pages_.fill(list, CellClassName(PayEditCell_iPhone::declaredClass), rowHeight); },
                      .pager = &pages_});
  }
  // Comes last, so that the list has its reload hook and pager before the first page is asked for.
  pages_.restart();
}

void PayMessageBoard_iPhone::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void PayMessageBoard_iPhone::pageArrived(const ApiReply& reply) {
  // A reply that pages_ does not take as its own is dropped here, so it neither changes the list
  // nor marks anything as read.
  if (!pages_.answers(reply)) return;
  pages_.arrived(reply, reply.value("page"), reply.list("orderMsgArray"), list());
  // Marks by category, not notice by notice, and only once the page has been handed to pages_.
  messageManageModel_->readMsg(Json(tradeCategory), this);
}

void PayMessageBoard_iPhone::remove(const Json& notice) {
  if (!notice.is_object()) return;
  // pages_ notes the notice before the message goes out, because removed() passes on only the list
  // and does not say which notice was deleted.
  pages_.removing(notice);
  messageManageModel_->delMessage(Json{{"mid", textAt(notice, "msgId")}, {"cid", tradeCategory}}, this);
}

void PayMessageBoard_iPhone::removed(const ApiReply&) {
  endLoading();
  pages_.removed(list());
}

void PayMessageBoard_iPhone::open(const Json& notice) {
  const Json* order = member(notice, "order");
  if (!order) return;
  // A text that mentions "卖家" (the seller) is taken as written to the buyer. Any other text, an
  // empty one included, opens the order as the seller.
  const bool toBuyer = textAt(notice, "msg_content").find("卖家") != std::string::npos;
  auto detail = Board::make<OrderDetailBoard_iPhone>(app(), textAt(*order, "order_num"),
                                                     toBuyer ? OrderRole::buyer : OrderRole::seller);
  if (BoardStack* own = stack()) own->push(detail, true);
}

}  // namespace qzv
