// The member's own products ("我的商品"), 20 a page, in two tabs: on sale
// ("sale", mark "#imgOne") and the warehouse ("store", "#imgTwo"). The list
// ("#list": pull to refresh, load more) loads page one of the current tab
// whenever the board comes on screen while the shared WearsModel is not
// loaded (this board clears the flag when made, after a list or delist,
// before a product page; the editor after a save). Only the searches it
// sent change the rows: page one replaces them, a later page appends, a
// refused one changes nothing; "has_next" 0 hides the footer.
//
// A row's "PUSH" takes an on-sale product off sale (delisting) or puts a
// warehouse one on sale (listing with its stock), after refusing a stock
// below 1 with an alert; an accepted one removes the row. "EDIT" fetches
// the product and its photos, then opens the editor in edit mode;
// "MARKETDETAIL" opens the product page; "发布" opens the editor to
// publish. Failures show "网络错误！"; a refused detail or photo list its
// "msgdetail".
//
// Made by the OpenOwnProducts opener; owned by its stack. Main-loop thread
// only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ListView;
class WearsImageModel;
class WearsModel;

class WearsBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WearsBoard_iPhone";
  static constexpr int pageSize = 20;
  static constexpr double rowHeight = 130;

  explicit WearsBoard_iPhone(Application& app);

  const Json& itemArray() const { return pager_.rows(); }
  // 1 on sale, 0 the warehouse.
  int onsale() const { return onsale_; }
  // The last page that arrived; 0 before the first.
  int pageNo() const { return pager_.page(); }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override { list_.reset(); }
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void rightTouched() override;

 private:
  Json request(int page) const;
  void search();
  void chooseTab(int onsale);
  void reloadRows(ListView& list);
  void pageArrived(const ApiReply& reply);
  void pushTapped(ViewSignal& signal);
  void moved(const ApiReply& reply);
  void editTapped(ViewSignal& signal);
  void detailArrived(const ApiReply& reply);
  void photosArrived(const ApiReply& reply);
  void detailTapped(ViewSignal& signal);
  void endLoading();

  WearsModel* wearsModel_ = nullptr;
  WearsImageModel* wearsImageModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  int onsale_ = 1;
  Pager pager_;
  Json tempDict_;
  Json productData_;
};

}  // namespace qzv
