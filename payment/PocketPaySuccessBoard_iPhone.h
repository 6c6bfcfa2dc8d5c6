// The paid top-up ("充值详情"): the trade number with its "CZ_" prefix and
// the amount; "commit" opens the top-up and withdrawal records. Its back
// button pops it, back to the pay ways.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class PocketPaySuccessBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketPaySuccessBoard_iPhone";
  explicit PocketPaySuccessBoard_iPhone(Application& app);

  void setOrderNum(std::string orderNum) { orderNum_ = std::move(orderNum); }
  // The amount as decimal text.
  void setPrice(std::string price) { price_ = std::move(price); }

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  void commit(ViewSignal& signal);

  std::string orderNum_;
  std::string price_;
};

}  // namespace qzv
