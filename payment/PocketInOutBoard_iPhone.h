// The income and expense ("收入支出"): three tabs, goods ("goods",
// "#imgOne"), gifts ("gifts", "#imgTwo") and groups ("team", "#imgThree"),
// each its whole list in one page under the loading tip. Every appearance
// reloads the marked tab (the first: 20 goods records); only the reply to
// the tab asked last fills the rows, never one for a tab left before it
// answered. A row's DETAIL
// opens the product page of a goods row, nothing for a gift row, and for a
// group row looks the group up through the shared FindModel and opens its
// page once the board's own lookup answers. A refusal only takes the tip
// down; a failure shows "网络错误！". Back returns to the wallet board.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class ListView;
class PocketModel;

class PocketInOutBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketInOutBoard_iPhone";
  explicit PocketInOutBoard_iPhone(Application& app);

  // "product", "gift" or "group".
  const std::string& type() const { return type_; }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void leftTouched() override;

 private:
  void showTab(const std::string& type, const char* pageSize);
  // Sends the marked tab's request.
  ApiMessagePtr askTab();
  void detail(ViewSignal& signal);
  void groupFound(const ApiReply& reply);

  PocketModel* pocketModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  std::string type_ = "product";
  const char* pageSize_ = "20";
  bool appeared_ = false;
  // One page a tab: a reply for a tab left behind is dropped.
  Pager pager_;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
