/*
 * Shows top-up and withdrawal records in one list whose rows are replaced when a tab's reply is
 * accepted. showTab() moves the marker and sends the request, the handler takes the matching array
 * from the model, and show() stores it and reloads the list. The rows stay in itemArray_, apart
 * from the views, so they outlast a deleted list.
 */
#include "payment/PocketLogBoard_iPhone.h"

#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "payment/PocketBoard_iPhone.h"
#include "payment/PocketController.h"
#include "payment/PocketLogCell_iPhone.h"
#include "payment/PocketModel.h"
#include "payment/WalletLists.h"

namespace qzv {

namespace {

// Both tabs send this same page; the numbers travel as text.
const Json firstPage = {{"pageNo", "1"}, {"pageSize", "20"}};

}  // namespace

PocketLogBoard_iPhone::PocketLogBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "pay", [this](ViewSignal&) { showTab(false); });
  handle(declaredClass, "money", [this](ViewSignal&) { showTab(true); });
  // A refusal only takes the tip down; a failure or cancellation also says so.
  const ReplyRules rules{.cancelledText = std::string(networkErrorText), .handlesRefusals = true};
  // Each operation reads its own array, so the handler need not know which tab is marked. A
  // refusal does get here, because of handlesRefusals, and must leave the rows alone.
  onReply(PocketController::getDeposit, [this](const ApiReply& reply) {
    if (reply.accepted()) show(pocketModel_->depositRecordsArray());
  }, rules);
  onReply(PocketController::getCash, [this](const ApiReply& reply) {
    if (reply.accepted()) show(pocketModel_->cashRecordsArray());
  }, rules);
}

void PocketLogBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  pocketModel_ = &bindOwn<PocketModel>();
}

void PocketLogBoard_iPhone::createViews() {
  PageLook::apply(*this, "充提记录");
  list_ = setUpList(*this, {.baseInsets = true, .reload = [this](ListView& list) {
                              list.setRows(PocketLogCell_iPhone::declaredClass, itemArray_, PocketLogCell_iPhone::rowHeight);
                            }});
}

void PocketLogBoard_iPhone::deleteViews() { list_.reset(); }

// pocketType_ picks the tab on each appearance; tapping a tab does not change it, so the board
// comes back on the tab it was opened with.
void PocketLogBoard_iPhone::willAppear() { showTab(pocketType_ == "money"); }

void PocketLogBoard_iPhone::leftTouched() { PocketBoard_iPhone::returnTo(*this); }

void PocketLogBoard_iPhone::showTab(bool withdrawals) {
  query("#imgOne").hidden(withdrawals);
  query("#imgTwo").hidden(!withdrawals);
  showLoading();
  if (withdrawals) pocketModel_->getCash(firstPage, this);
  else pocketModel_->getDeposit(firstPage, this);
}

// Anything but an array becomes an empty one, so the list is always given an array of rows.
void PocketLogBoard_iPhone::show(const Json& records) {
  itemArray_ = records.is_array() ? records : Json::array();
  if (list_) list_->reloadData();
}

}  // namespace qzv
