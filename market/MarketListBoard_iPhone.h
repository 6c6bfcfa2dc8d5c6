// A seller's products, 20 a page ("#list": one product a row, pull to
// refresh, load more), under four sort tabs ("all", "sale", "price", "new",
// with the marks "#imgOne" to "#imgFour") and a name search as the
// navigation bar's title. A tab's request is stored and re-sent, page one,
// at every appearance (also on the return from a product), and its sort and
// name stay those of the refreshes, searches and pages that follow, so the
// mark, the rows and later pages agree; a search is sent with the current
// sort but not stored. Only the searches it sent change the rows: page one
// replaces them, a later page appends, a refused search empties them and
// shows its "msgdetail"; "has_next" 0 hides the footer. A tapped product
// opens its page.
//
// Made by the OpenSellerProducts opener with setUid; owned by its stack.
// Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class ApiReply;
class B1_ProductListSearchBackgroundCell_iPhone;
class B1_ProductListSearchBarCell_iPhone;
class ListView;
class WearsModel;

class MarketListBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketListBoard_iPhone";
  static constexpr int pageSize = 20;
  static constexpr Points rowHeight = 90;

  explicit MarketListBoard_iPhone(Application& app);

  // The seller's "user_id", sent as "uid".
  void setUid(std::string uid) { uid_ = std::move(uid); }
  const std::string& uid() const { return uid_; }
  const std::string& order() const { return order_; }
  const std::string& searchText() const { return searchText_; }
  const Json& itemArray() const { return pager_.rows(); }
  // The tab request re-sent at each appearance; nullopt before the first.
  const std::optional<Json>& itemDict() const { return itemDict_; }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void createSearchViews();
  void chooseTab(std::size_t tab);
  void search(ViewSignal& signal);
  void refresh();
  void loadMore();
  void endLoading();
  void reloadRows(ListView& list);
  void openProduct(ViewSignal& signal);
  // The request for `page` with the current sort and name.
  Json request(int page) const;
  void pageArrived(const ApiReply& reply);

  WearsModel* wearsModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  std::shared_ptr<B1_ProductListSearchBarCell_iPhone> searchBar_;
  std::shared_ptr<B1_ProductListSearchBackgroundCell_iPhone> searchBackground_;
  std::string uid_;
  std::string order_;
  std::string searchText_;
  std::optional<Json> itemDict_;
  Pager pager_;
};

}  // namespace qzv
