/*
 * Lists the member's products under two tabs and sends listing, delisting and editing from the
 * rows. Pages go through pager_, which asks with request() and is fed by pageArrived(). The shared
 * model's loaded flag decides whether didAppear() searches again, so code that changes a product
 * clears it. Opening the editor takes two replies in turn: detailArrived() keeps the product and
 * asks for its photos, then photosArrived() pushes the editor with both.
 */
#include "market/WearsBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "common/ListSetup.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/ProductRecord.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsBottomCell_iPhone.h"
#include "market/WearsController.h"
#include "market/WearsImageModel.h"
#include "market/WearsModel.h"
#include "platform/api/ApiReply.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

constexpr std::string_view rowCell = WearsBottomCell_iPhone::declaredClass;

}  // namespace

// The pager's closure uses wearsModel_, which load() sets, so no page may be asked for before
// that.
WearsBoard_iPhone::WearsBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) { return wearsModel_->searchWears(request(page), this); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("sale", [this](ViewSignal&) { chooseTab(1); });
  handle("store", [this](ViewSignal&) { chooseTab(0); });
  handle(rowCell, std::string(WearsBottomCell_iPhone::PUSH), &WearsBoard_iPhone::pushTapped);
  handle(rowCell, std::string(WearsBottomCell_iPhone::EDIT), &WearsBoard_iPhone::editTapped);
  handle(rowCell, std::string(WearsBottomCell_iPhone::MARKETDETAIL), &WearsBoard_iPhone::detailTapped);
  // A refused search, list or delist changes nothing and shows nothing.
  onReply(WearsController::searchWears, &WearsBoard_iPhone::pageArrived,
          {.handlesRefusals = true, .whenNotAccepted = [this] { endLoading(); }});
  onReply(WearsController::delisting, &WearsBoard_iPhone::moved, {.handlesRefusals = true});
  onReply(WearsController::listing, &WearsBoard_iPhone::moved, {.handlesRefusals = true});
  onReply(WearsController::getWearsDetailOther, &WearsBoard_iPhone::detailArrived, {.keepsLoading = true});
  onReply(WearsImageModel::getProductImageOperation, &WearsBoard_iPhone::photosArrived);
}

void WearsBoard_iPhone::load() {
  wearsModel_ = &bindShared<WearsModel>();
  wearsImageModel_ = &bindOwn<WearsImageModel>();
  // The model is shared and may still be marked loaded by an earlier board; clearing it makes this
  // one search when it first appears.
  wearsModel_->setLoaded(false);
}

void WearsBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的商品");
  showBarButton(BarSide::right, BarButton::text("发布", Color::rgb(200, 100, 240), {60, 20}));
  list_ = setUpList(*this, {.reload = [this](ListView& list) { reloadRows(list); }, .pager = &pager_});
  query("#imgOne").show();
  query("#imgTwo").hide();
}

void WearsBoard_iPhone::willAppear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("Wears");
}

void WearsBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("Wears");
}

void WearsBoard_iPhone::didAppear() {
  if (wearsModel_->loaded()) return;
  search();
}

Json WearsBoard_iPhone::request(int page) const {
  return {{"page_no", page},
          {"page_size", pageSize},
          {"uid", app().shared<CurrentUserStore>().ownId().value_or("")},
          {"onsale", onsale_}};
}

void WearsBoard_iPhone::search() {
  pager_.restart();
  showLoading();
}

void WearsBoard_iPhone::chooseTab(int onsale) {
  query("#imgOne").hidden(onsale != 1);
  query("#imgTwo").hidden(onsale == 1);
  // Set before search(), because the restarted pager builds its request from it.
  onsale_ = onsale;
  // The rows stay until the reply to page one replaces them.
  search();
}

void WearsBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void WearsBoard_iPhone::reloadRows(ListView& list) {
  list.setRows(WearsBottomCell_iPhone::declaredClass, pager_.rows(), Size{list.bounds().width, rowHeight});
  if (!pager_.hasNext()) list.showFooter(false);
}

void WearsBoard_iPhone::pageArrived(const ApiReply& reply) {
  // A reply the pager does not take as its own is dropped first, so it neither ends the loading
  // sign nor touches the rows.
  if (!pager_.answers(reply)) return;
  endLoading();
  if (!reply.accepted()) return;
  pager_.arrived(reply, reply.value("page"), reply.list("productArray"));
  pager_.show(list_.get());
}

void WearsBoard_iPhone::pushTapped(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row) return;
  const Json record = row->data();
  if (product::intOf(record, "product_number") < 1) {
    AlertDialog::make(app(), "提示", "库存不足，请编辑库存信息！", std::nullopt, {"确定"})->show();
    return;
  }
  // Kept whole, because moved() finds the row by comparing complete records.
  tempDict_ = record;
  const Json pid = valueAt(record, "product_id");
  if (product::intOf(record, "product_onsale") == 1)
    wearsModel_->delisting(pid, this);
  else
    wearsModel_->listing({{"pid", pid}, {"number", valueAt(record, "product_number")}}, this);
  showLoading();
}

void WearsBoard_iPhone::moved(const ApiReply& reply) {
  if (!reply.accepted()) return;
  Json& rows = pager_.rows();
  // The row is found by the kept record, not by the reply. Erasing invalidates the iterator, so
  // the loop has to stop there. If the rows were replaced in the meantime and none is equal,
  // nothing is removed.
  for (auto it = rows.begin(); it != rows.end(); ++it)
    if (*it == tempDict_) {
      rows.erase(it);
      break;
    }
  // The product now belongs to the other tab, so the next appearance fetches the list again.
  wearsModel_->setLoaded(false);
  if (list_) list_->reloadData();
}

void WearsBoard_iPhone::editTapped(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row) return;
  wearsModel_->getWearsDetailOther(valueAt(row->data(), "product_id"), this);
  showLoading();
}

void WearsBoard_iPhone::detailArrived(const ApiReply&) {
  // Held in a member, because photosArrived() needs it after a second request.
  productData_ = wearsModel_->product();
  // No editor without the product it edits.
  if (!productData_.is_object() || isNullOrAbsent(productData_, "product_id"))
    return app().shared<ToastCenter>().showMessage(*this, std::string(networkErrorText));
  wearsImageModel_->getProductImage(valueAt(productData_, "product_id"), this);
}

void WearsBoard_iPhone::photosArrived(const ApiReply&) {
  if (!stack()) return;
  // Drops options committed in an earlier editor, which rebuildOptions() would prefer to this
  // product's own.
  app().shared<SettingsStore>().remove("extraArray");
  auto editor = Board::make<WearsAddBoard_iPhone>(app());
  // All three are set before the push, since the editor takes its photos, category and title from
  // them when it first appears.
  editor->setWearsData(productData_);
  editor->setType("edit");
  editor->setProductPhoto(wearsImageModel_->productImgs());
  stack()->push(editor, true);
}

void WearsBoard_iPhone::detailTapped(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row || !stack()) return;
  auto product = Board::make<MarketDetailBoard_iPhone>(app());
  product->setPid(valueAt(row->data(), "product_id"));
  // Makes the list search again on return from the detail board.
  wearsModel_->setLoaded(false);
  stack()->push(product, true);
}

void WearsBoard_iPhone::rightTouched() {
  if (!stack()) return;
  app().shared<SettingsStore>().remove("extraArray");
  auto editor = Board::make<WearsAddBoard_iPhone>(app());
  // With this redirect the editor goes back one board after publishing, to this list, and not to
  // the first board of the stack. No type is set, so it opens for a new product.
  editor->setRedirect("myGoods");
  stack()->push(editor, true);
}

}  // namespace qzv
