/*
 * Shows the wallet as a list of one cell and leads from its buttons to the other wallet boards.
 * Each appearance asks the model for the summary; the reply handler copies it into walletTotal_
 * and reloads the list, which hands that value to the cell. The copy outlives the views, so a
 * rebuilt list starts from the last figures. The boards above come back here through the static
 * returnTo().
 */
#include "payment/PocketBoard_iPhone.h"

#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "payment/PocketCell_iPhone.h"
#include "payment/PocketController.h"
#include "payment/PocketInOutBoard_iPhone.h"
#include "payment/PocketLogBoard_iPhone.h"
#include "payment/PocketModel.h"
#include "payment/PocketMoneyBoard_iPhone.h"
#include "payment/PocketPayBoard_iPhone.h"
#include "payment/WalletLists.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

PocketBoard_iPhone::PocketBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  // The handlers are keyed by the cell's class name and the signal it raises, so these strings
  // must match the ones in PocketCell_iPhone's button table.
  handle(PocketCell_iPhone::declaredClass, "PAYMENT", [this](ViewSignal&) { push(Board::make<PocketPayBoard_iPhone>(this->app())); });
  handle(PocketCell_iPhone::declaredClass, "MONEY", [this](ViewSignal&) { push(Board::make<PocketMoneyBoard_iPhone>(this->app())); });
  handle(PocketCell_iPhone::declaredClass, "LOG", [this](ViewSignal&) { push(Board::make<PocketLogBoard_iPhone>(this->app())); });
  handle(PocketCell_iPhone::declaredClass, "INOUTS", [this](ViewSignal&) { push(Board::make<PocketInOutBoard_iPhone>(this->app())); });
  // Help is not settled yet: the signal is taken and nothing opens.
  handle(PocketCell_iPhone::declaredClass, "QUESTION", [](ViewSignal&) {});
  // The summary comes without a loading tip; a failure says so and leaves
  // the figures as they were.
  onReply(PocketController::getWalletTotal, &PocketBoard_iPhone::totalRead);
}

void PocketBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  pocketModel_ = &bindOwn<PocketModel>();
}

void PocketBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的钱包");
  pocket_ = setUpList(*this, {.baseInsets = true, .reload = [this](ListView& list) {
    list.setTotal(1);
    // The single cell takes the size of the whole board view, or an empty size while there is no
    // view.
    const Size whole = view() ? view()->frame().size() : Size{};
    list.setItem(0, {PocketCell_iPhone::declaredClass, walletTotal_, whole, ListRule::shortestLine, {}});
  }});
  // Fills the new list at once, without waiting for a reply. Before the first reply walletTotal_
  // is null and the cell shows zero sums.
  if (pocket_) pocket_->reloadData();
}

void PocketBoard_iPhone::deleteViews() { pocket_.reset(); }

void PocketBoard_iPhone::willAppear() { pocketModel_->getWalletTotal(this); }

// The reply can come after deleteViews() has dropped the list; the total is then still kept for
// the next createViews().
void PocketBoard_iPhone::totalRead(const ApiReply&) {
  walletTotal_ = pocketModel_->walletTotal();
  if (pocket_) pocket_->reloadData();
}

// Looks in the caller's own stack, by declared class name, so the caller needs no pointer to the
// wallet board.
void PocketBoard_iPhone::returnTo(Board& from) {
  BoardStack* own = from.stack();
  ViewController* wallet = own ? own->lowest(declaredClass) : nullptr;
  if (wallet) own->popTo(*wallet, true);
}

// Without a stack the new board is simply released.
void PocketBoard_iPhone::push(std::shared_ptr<ViewController> board) {
  if (stack()) stack()->push(std::move(board), true);
}

}  // namespace qzv
