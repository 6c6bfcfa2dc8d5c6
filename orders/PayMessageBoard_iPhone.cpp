#include "orders/PayMessageBoard_iPhone.h"

#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "common/PageLook.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "common/PagedList.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 80;
constexpr const char* tradeCategory = "4";

const Json& dataOf(const ViewSignal& signal) {
  static const Json none;
  const TemplateCell* cell = signal.sourceCell();
  return cell ? cell->data() : none;
}

}  // namespace

PayMessageBoard_iPhone::PayMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("PayMessageBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("PayCell_iphone", "TAPPED", [this](ViewSignal& signal) { open(dataOf(signal)); });
  handle("DELPAY", [this](ViewSignal& signal) { remove(dataOf(signal)); });
  const ReplyRules rules{.whenNotAccepted = [this] { endLoading(); }};
  onReply(MessageController::orderMessage, &PayMessageBoard_iPhone::pageArrived, rules);
  onReply(MessageController::delMessage, &PayMessageBoard_iPhone::removed, rules);
}

ListView* PayMessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void PayMessageBoard_iPhone::load() { messageManageModel_ = &bindOwn<MessageManageModel>(); }

void PayMessageBoard_iPhone::createViews() {
  PageLook::apply(*this, "交易消息");
  if (ListView* rows = list()) {
    setUpPagedList(*rows, [this](ListView& list) { buildRows(list); }, [this](ListView&) { refresh(); },
                   [this](ListView&) { loadMore(); });
    rows->applyBaseInsets();
  }
  requestPage(1);
}

void PayMessageBoard_iPhone::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void PayMessageBoard_iPhone::requestPage(int page) {
  messageManageModel_->orderMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
}

void PayMessageBoard_iPhone::refresh() {
  itemArray_ = Json::array();
  pageNo_ = 1;
  requestPage(1);
  if (ListView* rows = list()) rows->showFooter(true);
}

void PayMessageBoard_iPhone::loadMore() {
  if (hasNext_) {
    requestPage(++pageNo_);
    return;
  }
  if (ListView* rows = list()) {
    rows->endLoadingMore();
    rows->showFooter(false);
  }
}

void PayMessageBoard_iPhone::buildRows(ListView& list) {
  list.setTotal(itemArray_.size());
  for (std::size_t i = 0; i < itemArray_.size(); ++i)
    list.setItem(i, {CellClassName("PayEditCell_iPhone"), itemArray_[i], {list.lineBreadth(), rowHeight},
                     ListRule::acrossLines, {}});
  if (!hasNext_) list.showFooter(false);
}

void PayMessageBoard_iPhone::pageArrived(const ApiReply&) {
  endLoading();
  const Json& page = messageManageModel_->page();
  const int pageNo = static_cast<int>(intAt(page, "page_no").value_or(pageNo_));
  if (pageNo == 1) itemArray_ = Json::array();
  pageNo_ = pageNo;
  hasNext_ = intAt(page, "has_next").value_or(0) != 0;
  const Json& notices = messageManageModel_->orderMsgArray();
  if (notices.is_array())
    for (const Json& notice : notices) itemArray_.push_back(notice);
  if (ListView* rows = list()) {
    rows->showFooter(hasNext_);
    rows->reloadData();
  }
  messageManageModel_->readMsg(Json(tradeCategory), this);
}

void PayMessageBoard_iPhone::remove(const Json& notice) {
  if (!notice.is_object()) return;
  delItem_ = notice;
  messageManageModel_->delMessage(Json{{"mid", textAt(notice, "msgId")}, {"cid", tradeCategory}}, this);
}

void PayMessageBoard_iPhone::removed(const ApiReply&) {
  endLoading();
  for (auto it = itemArray_.begin(); it != itemArray_.end();)
    it = *it == delItem_ ? itemArray_.erase(it) : it + 1;
  if (ListView* rows = list()) rows->reloadData();
}

void PayMessageBoard_iPhone::open(const Json& notice) {
  const Json* order = member(notice, "order");
  if (!order) return;
  const bool toBuyer = textAt(notice, "msg_content").find("卖家") != std::string::npos;
  auto detail = Board::make<OrderDetailBoard_iPhone>(app(), textAt(*order, "order_num"),
                                                     toBuyer ? OrderRole::buyer : OrderRole::seller);
  if (BoardStack* own = stack()) own->push(detail, true);
}

}  // namespace qzv
