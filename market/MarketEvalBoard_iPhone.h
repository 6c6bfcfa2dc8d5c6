// The reviews of one product ("交易点评"): four tabs whose labels and counts
// come from the server ("#one" to "#four", marks "#imgOne" to "#imgFour",
// raised as "all", "sale", "price" and "new" for the kinds "0" to "3"), over
// one paged list ("#list", 20 a page, pull to refresh, load more) of
// MarketEvalCell_iPhone rows. Every appearance asks again for page one of
// the chosen tab, whose mark shows. Only the reply to its latest request
// changes the rows, so a slow reply of the tab left behind never shows
// under another tab. A tapped review opens the reviewer's page.
//
// Made with setPid for each opening and pushed; owned by the opener's
// stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ApiReply;
class ListView;
class WearsModel;

class MarketEvalBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketEvalBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit MarketEvalBoard_iPhone(Application& app);

  // The product whose reviews are shown ("product_id").
  void setPid(Json pid) { pid_ = std::move(pid); }
  const std::string& rid() const { return rid_; }
  const Json& productEvalArray() const { return pager_.rows(); }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void chooseTab(const char* rid);
  void showMark();
  void reloadRows(ListView& list);
  void refresh();
  void loadMore();
  ApiMessagePtr ask(int page);
  void endLoading();
  void openReviewer(ViewSignal& signal);
  void reviewsArrived(const ApiReply& reply);

  WearsModel* wearsModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json pid_;
  std::string rid_ = "0";
  Pager pager_;
};

}  // namespace qzv
