/*
 * Lists income and expense records under three tabs that share one list, one pager and one row
 * cell. A tap or an appearance goes through showTab(), which stores the tab's type and page size
 * and restarts the pager; the pager calls askTab(), and the reply goes back through the pager
 * before the list reloads. type_ thus decides both which request is sent and how a tapped row is
 * read. Group rows need a second request before their page can open.
 */
#include "payment/PocketInOutBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/ListSetup.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenProduct.h"
#include "common/PageLook.h"
#include "payment/PocketBoard_iPhone.h"
#include "payment/PocketController.h"
#include "payment/PocketInOutDetailCell_iPhone.h"
#include "payment/PocketModel.h"
#include "payment/WalletLists.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

// Links the signal a tab button raises, the value kept in type_ and the view that marks the tab.
// The signal and the type differ: a tap on "team" stores "group".
struct Tab {
  const char* signal;
  const char* type;
  const char* marker;
};

constexpr Tab tabs[] = {
    {"goods", "product", "#imgOne"},
    {"gifts", "gift", "#imgTwo"},
    {"team", "group", "#imgThree"},
};

}  // namespace

// The pager gets a callback and no type, so it sends whatever tab is marked at the moment it asks.
PocketInOutBoard_iPhone::PocketInOutBoard_iPhone(Application& app)
    : Board(app), pager_([this](int) { return askTab(); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  for (const Tab& tab : tabs)
    handle(declaredClass, tab.signal, [this, type = std::string(tab.type)](ViewSignal&) { showTab(type, "999"); });
  handle(PocketInOutDetailCell_iPhone::declaredClass, "DETAIL", &PocketInOutBoard_iPhone::detail);
  const ReplyRules rules{.cancelledText = std::string(networkErrorText), .handlesRefusals = true};
  // Registers one handler for each list operation. The helper may hold rules by reference because
  // it is used within the constructor; the stored handler copies the member pointer and reads
  // pocketModel_ when a reply comes, as load() has not set it yet here.
  auto listed = [this, &rules](const OperationName& operation, const Json& (PocketModel::*records)() const) {
    onReply(operation, [this, records](const ApiReply& reply) {
      // The order of the tests matters: a refused reply never reaches the pager, and the list
      // reloads only if the pager takes the records as belonging to its current request. The list
      // may be gone by then, hence the last test.
      if (reply.accepted() && pager_.arrived(reply, Json(), (pocketModel_->*records)()) && list_)
        list_->reloadData();
    }, rules);
  };
  listed(PocketController::getProductIae, &PocketModel::productIAEArray);
  listed(PocketController::getGiftIae, &PocketModel::giftGiveArray);
  listed(PocketController::getGroupIae, &PocketModel::groupIAEArray);
  // Only this board's own lookup opens a page; a refused or failed one opens nothing, silently.
  onReply(FindController::getUserGroupItem, &PocketInOutBoard_iPhone::groupFound, {.plainReply = true});
}

void PocketInOutBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  pocketModel_ = &bindOwn<PocketModel>();
  // The group lookup goes through the shared model, while the wallet records stay in a model of
  // this board's own.
  findModel_ = &bindShared<FindModel>();
}

void PocketInOutBoard_iPhone::createViews() {
  PageLook::apply(*this, "收入支出");
  list_ = setUpList(*this, {.baseInsets = true, .reload = [this](ListView& list) {
                              list.setRows(PocketInOutDetailCell_iPhone::declaredClass, pager_.rows(),
                                           PocketInOutDetailCell_iPhone::rowHeight);
                            }});
}

void PocketInOutBoard_iPhone::deleteViews() { list_.reset(); }

void PocketInOutBoard_iPhone::willAppear() {
  // The marked tab's rows again, so that a row is never taken for another kind.
  showTab(type_, appeared_ ? "999" : "20");
  appeared_ = true;
}

void PocketInOutBoard_iPhone::leftTouched() { PocketBoard_iPhone::returnTo(*this); }

// Type and page size must be stored before restart(), because askTab() reads both. Clearing the
// pager first keeps the old tab's rows from being handed to the list as the new tab's.
void PocketInOutBoard_iPhone::showTab(const std::string& type, const char* pageSize) {
  type_ = type;
  pageSize_ = pageSize;
  for (const Tab& tab : tabs) query(tab.marker).hidden(tab.type != type);
  showLoading();
  pager_.clear();
  pager_.restart();
}

// The page number is fixed at 1, so the page size alone limits how much a tab shows. A type other
// than "gift" or "group" asks for goods.
ApiMessagePtr PocketInOutBoard_iPhone::askTab() {
  const Json page = {{"pageNo", "1"}, {"pageSize", pageSize_}};
  if (type_ == "gift") return pocketModel_->getGiftIae(page, this);
  if (type_ == "group") return pocketModel_->getGroupIae(page, this);
  return pocketModel_->getProductIae(page, this);
}

// Reads the record from the tapped row by the marked tab's type. A gift row matches neither
// branch, and a row lacking its "product" or its group id opens nothing.
void PocketInOutBoard_iPhone::detail(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row || !stack()) return;
  if (type_ == "product") {
    const Json* product = member(row->data(), "product");
    if (product) stack()->push(openBoard(app(), OpenProduct{textAt(*product, "product_id")}), true);
  } else if (type_ == "group") {
    const Json* group = member(row->data(), "user_group");
    const Json* id = group ? member(*group, "group_id") : nullptr;
    if (id) findModel_->getUserGroupItem(*id, this);
  }
}

// The tip is taken down before the tests so that a refused lookup does not leave it up. The stack
// is tested again, since the board may have left it while the lookup was under way.
void PocketInOutBoard_iPhone::groupFound(const ApiReply& reply) {
  dismissLoading();
  if (!reply.accepted() || !stack()) return;
  stack()->push(openBoard(app(), OpenGroupDetail{.groupDetail = findModel_->userGroup()}), true);
}

}  // namespace qzv
