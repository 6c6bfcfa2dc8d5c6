/*
 * Shows one claim and leads from it to the composer, the member page, the order, the photo viewer
 * and the customer-service chat. didAppear() asks the shared ActivistModel for the claim,
 * fetched() copies the answer into userRights_, and the list reload builds the rows from that
 * copy. Signals raised by the rows come back to the handlers set up in the constructor, most of
 * which read userRights_ at the moment of the tap.
 */
#include "orders/ActivistDetailBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/OpenPhotoViewer.h"
#include "common/PageLook.h"
#include "orders/ActivistCell_iPhone.h"
#include "orders/ActivistComposerBoard.h"
#include "orders/ActivistController.h"
#include "orders/ActivistDetailCell_iPhone.h"
#include "orders/ActivistMeddleDetailCell_iPhone.h"
#include "orders/ActivistModel.h"
#include "orders/ClaimDetailRows.h"
#include "orders/ClaimPush.h"
#include "orders/CustomerServiceChat.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "orders/RightsClaimRecord.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

ActivistDetailBoard_iPhone::ActivistDetailBoard_iPhone(Application& app, std::string rightsNum, std::string orderNum)
    : Board(app), rightsNum_(std::move(rightsNum)), orderNum_(std::move(orderNum)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(std::string(ActivistMeddleDetailCell_iPhone::ADDRIGHTS), [this](ViewSignal&) {
    pushOn(*this, ActivistComposerBoard::material(this->app(), RightsClaimRecord(userRights_).rightsNum()));
  });
  handle(std::string(ActivistCell_iPhone::USERDETAIL), [this](ViewSignal&) {
    pushOn(*this, openBoard(this->app(), OpenMemberPage{RightsClaimRecord(userRights_).claimant().userId()}));
  });
  handle(std::string(ActivistCell_iPhone::ORDERDETAIL), [this](ViewSignal&) {
    pushOn(*this, Board::make<OrderDetailBoard_iPhone>(this->app(), RightsClaimRecord(userRights_).orderNum(),
                                              OrderRole::buyer));
  });
  // The chat opens in two steps: this looks the service member up with the board as requester, and
  // the reply handler below opens the chat with the user then held by LoginModel.
  handle(std::string(ActivistCell_iPhone::CUSTOMER),
         [this](ViewSignal&) { login_->getUserInfoOtherByHx(CustomerServiceChat::imName(this->app()), this); });
  // The photos are taken from the row that raised the signal, since a claim can hold several
  // statements; the signal's own data only tells which photo was tapped.
  handle(std::string(ActivistDetailCell_iPhone::PHOTOSLIDE), [this](ViewSignal& signal) {
    const TemplateCell* row = signal.sourceCell();
    const Json* tapped = signal.objectJson();
    const Json* entry = tapped ? member(*tapped, "img") : nullptr;
    if (row) openViewer(RightsStatementRecord(row->data()).photos(), entry ? *entry : Json());
  });
  for (OperationName name : {ActivistController::getUserRightsSignle, ActivistController::getUserRightsSignleByOrder})
    onReply(name, &ActivistDetailBoard_iPhone::fetched);
  onReply(UserController::getUserInfoOtherByHx,
          [this](const ApiReply&) { CustomerServiceChat::open(*this, login_->user()); });
}

void ActivistDetailBoard_iPhone::load() {
  activist_ = &bindShared<ActivistModel>();
  login_ = &bindShared<LoginModel>();
}

ListView* ActivistDetailBoard_iPhone::list() { return query("#list").as<ListView>(); }

void ActivistDetailBoard_iPhone::createViews() {
  PageLook::apply(*this, "维权详情");
  if (ListView* rows = list()) {
    rows->setLineCount(1);
    rows->setAnimationSeconds(0.25);
    rows->applyBaseInsets();
    // Rows are rebuilt from userRights_ at each reload. The reload below runs before any claim has
    // been fetched, so ClaimDetailRows has to cope with a null record.
    rows->whileReloading([this](ListView& list) { ClaimDetailRows::fill(this->app(), list, userRights_); });
    rows->reloadData();
  }
}

void ActivistDetailBoard_iPhone::didAppear() {
  // The flag belongs to the shared model, so it must be clear when the board first appears or
  // nothing is fetched. A successful composer clears it, which is why coming back from adding
  // material fetches the claim again.
  if (activist_->loaded()) return;
  if (!orderNum_.empty())
    activist_->getUserRightsSignleByOrder(orderNum_, this);
  else if (!rightsNum_.empty())
    activist_->getUserRightsSignle(rightsNum_, this);
  else
    return;
  // Reached only when a request was sent; with neither number the method has already returned, so
  // no loading sign is left without a reply to end it.
  showLoading();
}

void ActivistDetailBoard_iPhone::fetched(const ApiReply&) {
  // Copying keeps this board's claim unchanged when a later single-claim reply replaces the one in
  // the shared model.
  userRights_ = activist_->userRights();
  if (ListView* rows = list()) rows->reloadData();
}

void ActivistDetailBoard_iPhone::openViewer(const Json& photos, const Json& tapped) {
  OpenPhotoViewer request;
  for (std::size_t i = 0; i < photos.size(); ++i) {
    // The tapped photo is found by comparing content: with photos a, b, c and b tapped, the index
    // becomes 1. Without a match the request keeps its default index, and among equal entries the
    // last one wins.
    if (photos[i] == tapped) request.index = static_cast<int>(i);
    request.goods.push_back({{"img_url", textAt(photos[i], "img")}});
  }
  present(openBoard(app(), request), true);
}

}  // namespace qzv
