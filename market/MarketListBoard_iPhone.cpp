#include "market/MarketListBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "common/PagedList.h"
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

constexpr std::array<Tab, 4> tabs = {{{"all", "#imgOne", "", true},
                                      {"sale", "#imgTwo", "sale", true},
                                      {"price", "#imgThree", "price", true},
                                      {"new", "#imgFour", "date", false}}};

}  // namespace

MarketListBoard_iPhone::MarketListBoard_iPhone(Application& app) : Board(app) {
  declareClass("MarketListBoard_iPhone");
  setTabbar(Tabbar::hidden);
  for (std::size_t i = 0; i < tabs.size(); ++i) handle(tabs[i].signal, [this, i](ViewSignal&) { chooseTab(i); });
  handle("B1_ProductListSearchBarCell_iPhone", "RETURN", &MarketListBoard_iPhone::search);
  handle("MarketListDetailCell_iPhone", "TAPPED", &MarketListBoard_iPhone::openProduct);
  onReply(WearsController::searchWears, &MarketListBoard_iPhone::pageArrived,
          {.handlesRefusals = true, .whenNotAccepted = [this] { endLoading(); }});
}

void MarketListBoard_iPhone::load() { wearsModel_ = &bindShared<WearsModel>(); }

void MarketListBoard_iPhone::createViews() {
  PageLook::apply(*this, "");
  list_ = pagedList(
      *this, [this](ListView& list) { reloadRows(list); }, [this](ListView&) { refresh(); },
      [this](ListView&) { loadMore(); });
  if (list_) list_->setLineCount(2);
  for (std::size_t i = 0; i < tabs.size(); ++i) query(tabs[i].mark).hidden(i != 0);
}

void MarketListBoard_iPhone::createSearchViews() {
  ProductListSearchViews views = ProductListSearchViews::install(*this);
  searchBar_ = std::move(views.bar);
  searchBackground_ = std::move(views.background);
}

void MarketListBoard_iPhone::willAppear() {
  itemArray_ = Json::array();
  pageNo_ = 1;
  if (!searchBar_) createSearchViews();
  if (!itemDict_) itemDict_ = Json{{"page_no", 1}, {"page_size", pageSize}, {"uid", uid_}};
  // The stored tab request decides what the rows show, and so what the
  // refreshes and later pages ask for.
  order_ = textAt(*itemDict_, "order");
  searchText_ = textAt(*itemDict_, "name");
  searchBar_->setData(Json(searchText_));
  wearsModel_->searchWears(*itemDict_, this);
  app().shared<ToastCenter>().showLoading(*this);
}

Json MarketListBoard_iPhone::request() const {
  Json dict = {{"page_no", pageNo_}, {"page_size", pageSize}, {"uid", uid_}};
  if (!order_.empty()) dict["order"] = order_;
  if (!searchText_.empty()) dict["name"] = searchText_;
  return dict;
}

void MarketListBoard_iPhone::chooseTab(std::size_t index) {
  const Tab& tab = tabs[index];
  for (std::size_t i = 0; i < tabs.size(); ++i) query(tabs[i].mark).hidden(i != index);
  pageNo_ = 1;
  order_ = tab.order;
  itemDict_ = request();
  wearsModel_->searchWears(*itemDict_, this);
  if (tab.loadingTip) app().shared<ToastCenter>().showLoading(*this);
}

void MarketListBoard_iPhone::search(ViewSignal&) {
  searchText_ = trimWhitespace(searchBar_ ? searchBar_->query("#search-input").text() : std::string());
  pageNo_ = 1;
  wearsModel_->searchWears(request(), this);
  app().shared<ToastCenter>().showLoading(*this);
}

void MarketListBoard_iPhone::refresh() {
  itemArray_ = Json::array();
  pageNo_ = 1;
  wearsModel_->searchWears(request(), this);
  if (list_) list_->showFooter(true);
}

void MarketListBoard_iPhone::loadMore() {
  if (hasNext_ <= 0) {
    if (list_) {
      list_->endLoadingMore();
      list_->showFooter(false);
    }
    return;
  }
  ++pageNo_;
  wearsModel_->searchWears(request(), this);
}

void MarketListBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void MarketListBoard_iPhone::reloadRows(ListView& list) {
  list.setTotal(itemArray_.size());
  for (std::size_t i = 0; i < itemArray_.size(); ++i)
    list.setItem(i, {"MarketListDetailCell_iPhone", itemArray_[i], {list.bounds().width, rowHeight},
                     ListRule::acrossLines, {}});
  if (hasNext_ == 0) list.showFooter(false);
}

void MarketListBoard_iPhone::openProduct(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* id = row ? member(row->data(), "product_id") : nullptr;
  if (!id || !stack()) return;
  auto product = Board::make<MarketDetailBoard_iPhone>(app());
  product->setPid(*id);
  wearsModel_->setLoaded(false);
  stack()->push(product, true);
}

void MarketListBoard_iPhone::pageArrived(const ApiReply& reply) {
  endLoading();
  if (!reply.accepted()) {
    if (!reply.msgdetail().empty()) app().shared<ToastCenter>().showMessage(*this, reply.msgdetail());
    itemArray_ = Json::array();
    if (list_) list_->reloadData();
    return;
  }
  const Json& page = wearsModel_->page();
  pageNo_ = static_cast<int>(product::intOf(page, "page_no"));
  totalPage_ = product::intOf(page, "total_page");
  hasNext_ = product::intOf(page, "has_next");
  if (pageNo_ <= 1) itemArray_ = Json::array();
  const Json& products = wearsModel_->productArray();
  if (products.is_array())
    for (const Json& item : products) itemArray_.push_back(item);
  if (list_) {
    list_->showFooter(hasNext_ > 0);
    list_->reloadData();
  }
}

}  // namespace qzv
