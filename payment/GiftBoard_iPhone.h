// The signed-in member's gifts ("我的礼物"): received ("accept", marker
// "#imgOne", state "0") and sent ("send", "#imgTwo", state "1"), twenty a
// page with pull-to-refresh and load-more. Every appearance and tab change
// asks for page 1 of the tab under the loading tip; the rows of the other
// tab stay until the reply replaces them, and a late reply for the tab
// left behind is dropped. A refusal shows its "msgdetail",
// a failure "网络错误！". Rows raise nothing.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class GiftModel;
class ListView;

class GiftBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GiftBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit GiftBoard_iPhone(Application& app);

  // "0" received, "1" sent.
  const std::string& state() const { return state_; }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  void showTab(std::string state);
  ApiMessagePtr ask(int page);
  void pageRead(const ApiReply& reply);

  GiftModel* giftModel_ = nullptr;
  std::string state_ = "0";
  Pager pager_;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
