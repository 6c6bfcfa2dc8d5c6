/*
 * Lists the gift categories and leads from one of them to its gifts. Each appearance sends a
 * request through the model, and the reply makes the list reload from the model's giftCataArray,
 * so the board keeps no rows of its own. A tapped cell supplies the category id for the catalogue
 * pushed next.
 */
#include "payment/GiftCataBoard_iPhone.h"

#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "payment/GiftCataCell_iPhone.h"
#include "payment/GiftController.h"
#include "payment/GiftModel.h"
#include "payment/GiftSystemBoard_iPhone.h"
#include "payment/WalletLists.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

GiftCataBoard_iPhone::GiftCataBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(GiftCataCell_iPhone::declaredClass, "TAPPED", &GiftCataBoard_iPhone::tapped);
  onReply(GiftController::getGiftCata, [this](const ApiReply&) {
    if (list_) list_->reloadData();
  }, {.cancelledText = std::string(networkErrorText)});
}

void GiftCataBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  giftModel_ = &bindOwn<GiftModel>();
}

void GiftCataBoard_iPhone::createViews() {
  PageLook::apply(*this, "类目");
  list_ = setUpList(*this, {.baseInsets = true, .reload = [this](ListView& list) {
                              // Cells take a third of the line, so three stand side by side: a
                              // breadth of 360 gives cells 120 wide and 40 high.
                              list.setRows(GiftCataCell_iPhone::declaredClass, giftModel_->giftCataArray(),
                                           Size{list.lineBreadth() / 3, GiftCataCell_iPhone::rowHeight});
                            }});
}

void GiftCataBoard_iPhone::deleteViews() { list_.reset(); }

void GiftCataBoard_iPhone::willAppear() {
  showLoading();
  giftModel_->getGiftCata(this);
}

void GiftCataBoard_iPhone::tapped(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell || !stack()) return;
  auto catalogue = Board::make<GiftSystemBoard_iPhone>(app());
  // Category and receiver are set before the push, since the catalogue builds its requests from
  // them once it appears.
  catalogue->setCid(textAt(cell->data(), "cata_id"));
  catalogue->setReceiveId(receiveId_);
  stack()->push(catalogue, true);
}

}  // namespace qzv
