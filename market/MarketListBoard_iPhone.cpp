/*
 * Lists a seller's products page by page through a pager whose callback sends request(page) to the
 * shared model. Tabs, searches and appearances first change order_ or searchText_ and then restart
 * the pager, because request() reads both when it is called. Replies come back to pageArrived(),
 * which hands the rows to the pager; the list then takes them from there in reloadRows(). load()
 * must have set the model before anything is requested.
 */
#include "market/MarketListBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "common/ListSetup.h"
#include "market/MarketListDetailCell_iPhone.h"
#include "market/ProductListSearchCells.h"
#include "market/ProductListSearchViews.h"
#include "market/ProductRecord.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"

#include <array>

namespace qzv {

namespace {


struct Tab {
  const char* signal;
  const char* mark;
  const char* order;  // "" for none
  bool loadingTip;
};

// The "all" tab has an empty order, so request() leaves "order" out. The first entry is the one
// whose mark createViews() leaves visible.
constexpr std::array<Tab, 4> tabs = {{{"all", "#imgOne", "", true},
                                      {"sale", "#imgTwo", "sale", true},
                                      {"price", "#imgThree", "price", true},
                                      {"new", "#imgFour", "date", false}}};

}  // namespace

MarketListBoard_iPhone::MarketListBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) { return wearsModel_->searchWears(request(page), this); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  // Each handler captures its own copy of i, since the loop variable is gone by the time a tab is
  // tapped.
  for (std::size_t i = 0; i < tabs.size(); ++i) handle(tabs[i].signal, [this, i](ViewSignal&) { chooseTab(i); });
  handle(B1_ProductListSearchBarCell_iPhone::declaredClass, "RETURN", &MarketListBoard_iPhone::search);
  handle(MarketListDetailCell_iPhone::declaredClass, "TAPPED", &MarketListBoard_iPhone::openProduct);
  onReply(WearsController::searchWears, &MarketListBoard_iPhone::pageArrived,
          {.handlesRefusals = true, .whenNotAccepted = [this] { endLoading(); }});
}

void MarketListBoard_iPhone::load() { wearsModel_ = &bindShared<WearsModel>(); }

void MarketListBoard_iPhone::createViews() {
  PageLook::apply(*this, "");
  list_ = setUpList(*this, {.lines = 2,
                            .reload = [this](ListView& list) { reloadRows(list); },
                            .refresh = [this](ListView&) { refresh(); },
                            .loadMore = [this](ListView&) { loadMore(); }});
  for (std::size_t i = 0; i < tabs.size(); ++i) query(tabs[i].mark).hidden(i != 0);
}

void MarketListBoard_iPhone::createSearchViews() {
  ProductListSearchViews views = ProductListSearchViews::install(*this);
  searchBar_ = std::move(views.bar);
  searchBackground_ = std::move(views.background);
}

void MarketListBoard_iPhone::willAppear() {
  pager_.clear();
  if (!searchBar_) createSearchViews();
  // Made once, at the first appearance, with neither order nor name; chooseTab() replaces it
  // later. A name searched after the last tab tap isn't in it, so that name is dropped when the
  // board appears again.
  if (!itemDict_) itemDict_ = Json{{"page_no", 1}, {"page_size", pageSize}, {"uid", uid_}};
  // The stored tab request decides what the rows show, and so what the
  // refreshes and later pages ask for.
  order_ = textAt(*itemDict_, "order");
  searchText_ = textAt(*itemDict_, "name");
  searchBar_->setData(Json(searchText_));
  pager_.restart();
  showLoading();
}

Json MarketListBoard_iPhone::request(int page) const {
  Json dict = {{"page_no", page}, {"page_size", pageSize}, {"uid", uid_}};
  if (!order_.empty()) dict["order"] = order_;
  if (!searchText_.empty()) dict["name"] = searchText_;
  return dict;
}

void MarketListBoard_iPhone::chooseTab(std::size_t index) {
  const Tab& tab = tabs[index];
  for (std::size_t i = 0; i < tabs.size(); ++i) query(tabs[i].mark).hidden(i != index);
  order_ = tab.order;
  // Built after order_ is set and with the current name: searching "coat" and then tapping "sale"
  // stores both, and the next appearance restores both.
  itemDict_ = request(1);
  pager_.restart();
  if (tab.loadingTip) showLoading();
}

void MarketListBoard_iPhone::search(ViewSignal&) {
  // A blank search gives an empty name, which request() omits, so the products are no longer
  // narrowed by name.
  searchText_ = trimWhitespace(searchBar_ ? searchBar_->query("#search-input").text() : std::string());
  pager_.restart();
  showLoading();
}

void MarketListBoard_iPhone::refresh() { pager_.refresh(list_.get()); }

void MarketListBoard_iPhone::loadMore() { pager_.loadMore(list_.get()); }

void MarketListBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void MarketListBoard_iPhone::reloadRows(ListView& list) {
  list.setRows(MarketListDetailCell_iPhone::declaredClass, pager_.rows(), Size{list.bounds().width, rowHeight},
               ListRule::acrossLines);
  if (!pager_.hasNext()) list.showFooter(false);
}

void MarketListBoard_iPhone::openProduct(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* id = row ? member(row->data(), "product_id") : nullptr;
  if (!id || !stack()) return;
  auto product = Board::make<MarketDetailBoard_iPhone>(app());
  product->setPid(*id);
  // The flag is cleared before the push, as the OpenProduct opener also does, so that the product
  // page asks for its product.
  wearsModel_->setLoaded(false);
  stack()->push(product, true);
}

void MarketListBoard_iPhone::pageArrived(const ApiReply& reply) {
  // Replies the pager doesn't take as its own are dropped here, before they can change the rows or
  // show a message.
  if (!pager_.answers(reply)) return;
  endLoading();
  if (!reply.accepted()) {
    if (!reply.msgdetail().empty()) app().shared<ToastCenter>().showMessage(*this, reply.msgdetail());
    // The pager is cleared before the reload because reloadRows() takes its rows from it.
    pager_.clear();
    if (list_) list_->reloadData();
    return;
  }
  pager_.arrived(reply, reply.value("page"), reply.list("productArray"));
  pager_.show(list_.get());
}

}  // namespace qzv
