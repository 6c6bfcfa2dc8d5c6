#include "payment/PocketPayTypeBoard_iPhone.h"

#include "common/BoardKinds.h"
#include "common/PageLook.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "payment/AlipayCell_iPhone.h"
#include "payment/AlipayPayment.h"
#include "payment/LoadingTip.h"
#include "payment/PocketController.h"
#include "payment/PocketModel.h"
#include "payment/PocketPaySuccessBoard_iPhone.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

PocketPayTypeBoard_iPhone::PocketPayTypeBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(AlipayCell_iPhone::declaredClass, "TAPPED", &PocketPayTypeBoard_iPhone::tapped);
  auto settled = [this] { paying_ = false; };
  // Takes down only the loading tip: a payment's outcome keeps its time.
  onReply(OrderController::getPayWay, &PocketPayTypeBoard_iPhone::payWaysRead, {.keepsLoading = true});
  onReply(PocketController::addRecords, &PocketPayTypeBoard_iPhone::recordFiled,
          {.keepsLoading = true, .whenNotAccepted = settled});
  onReply(OrderController::getAlipayDetailConfig, &PocketPayTypeBoard_iPhone::configurationRead,
          {.whenNotAccepted = settled});
  onReply(FindController::addGroupMember, &PocketPayTypeBoard_iPhone::joined,
          {.cancelledText = std::string(networkErrorText), .whenNotAccepted = settled});
}

void PocketPayTypeBoard_iPhone::load() {
  auto& cells = app().shared<CellClasses>();
  cells.addOnce<AlipayCell_iPhone>();
  orderModel_ = &bindShared<OrderModel>();
  pocketModel_ = &bindOwn<PocketModel>();
  findModel_ = &bindShared<FindModel>();
}

void PocketPayTypeBoard_iPhone::unload() { merchant_.forget(); }

void PocketPayTypeBoard_iPhone::createViews() {
  PageLook::apply(*this, "选择充值方式");
  list_ = query("#list").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->applyBaseInsets();
  list_->whileReloading([this](ListView& list) {
    const Points width = list.lineBreadth();
    list.setRows(payWayArray_, [width](const Json& way) { return AlipayCell_iPhone::item(way, 0, width); });
  });
  list_->reloadData();
}

void PocketPayTypeBoard_iPhone::deleteViews() { list_.reset(); }

void PocketPayTypeBoard_iPhone::willAppear() { orderModel_->getPayWay(this); }

void PocketPayTypeBoard_iPhone::payWaysRead(const ApiReply&) {
  LoadingTip::dismiss(*this);
  payWayArray_ = Json::array();
  for (const Json& way : orderModel_->payWayArray())
    if (textAt(way, "way_name") != AlipayCell_iPhone::walletWay) payWayArray_.push_back(way);
  if (list_) list_->reloadData();
}

void PocketPayTypeBoard_iPhone::tapped(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell || paying_) return;
  const Json* way = member(cell->data(), "payWay");
  if (!way || textAt(*way, "way_name") != AlipayCell_iPhone::alipayWay) return;
  paying_ = true;
  if (feePaid_ && forGroup()) {
    join();
    return;
  }
  // A pay way the server listed without its id cannot be paid with.
  if (isNullOrAbsent(*way, "way_id")) {
    paying_ = false;
    app().shared<ToastCenter>().showMessage(*this, std::string(networkErrorText));
    return;
  }
  showLoading();
  pocketModel_->addRecords({{"wid", valueAt(*way, "way_id")}, {"price", price_}}, this);
}

void PocketPayTypeBoard_iPhone::recordFiled(const ApiReply&) {
  orderNum_ = pocketModel_->trade_no();
  // No top-up without the trade it pays.
  if (orderNum_.empty()) {
    paying_ = false;
    app().shared<ToastCenter>().showMessage(*this, std::string(networkErrorText));
    return;
  }
  orderModel_->getAlipayDetailConfig(this);
}

void PocketPayTypeBoard_iPhone::configurationRead(const ApiReply&) {
  merchant_ = MerchantConfig(orderModel_->alipayConfig());
  if (!merchant_.complete()) {
    paying_ = false;
    AlipayPayment::alertMissingMerchant(app());
    return;
  }
  const Order order = AlipayPayment::order(app(), merchant_, "CZ_" + orderNum_, "充值", "充值",
                                           Money::parse(price_).value_or(Money()));
  paying_ = AlipayPayment::pay(app(), order, merchant_, *this, [this](bool paid) { alipayFinished(paid); });
  if (!paying_) app().shared<ToastCenter>().showMessage(*this, failureText);
  if (list_) list_->reloadData();
}

void PocketPayTypeBoard_iPhone::alipayFinished(bool paid) {
  if (!paid) {
    paying_ = false;
    app().shared<ToastCenter>().showMessage(*this, failureText);
    return;
  }
  if (forGroup()) {
    feePaid_ = true;
    join();
    return;
  }
  paying_ = false;
  auto success = Board::make<PocketPaySuccessBoard_iPhone>(app());
  success->setOrderNum("CZ_" + orderNum_);
  success->setPrice(Money::parse(price_).value_or(Money()).decimalText());
  if (stack()) stack()->push(success, true);
}

void PocketPayTypeBoard_iPhone::join() {
  showLoading();
  findModel_->addGroupMember({{"gid", gid_}}, this);
}

void PocketPayTypeBoard_iPhone::joined(const ApiReply&) {
  paying_ = false;
  BoardStack* own = stack();
  if (!own) return;
  // The nearest one below: the page from which this join started.
  ViewController* target = nullptr;
  if (type_ == "group") {
    target = own->highestOfKind(BoardKinds::groupFinder);
  } else {
    findModel_->setLoaded(false);
    target = own->highestOfKind(BoardKinds::groupDetail);
  }
  if (target) own->popTo(*target, true);
}

}  // namespace qzv
