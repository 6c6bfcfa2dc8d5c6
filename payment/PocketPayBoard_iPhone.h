// The top-up amount ("输入充值金额"): the member types the amount into
// "#phoneName"; "commit" checks it (TopUpAmount) and pushes a pay-way board
// for the trimmed text as typed. No state of its own.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class PocketPayBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketPayBoard_iPhone";
  explicit PocketPayBoard_iPhone(Application& app);

 protected:
  void createViews() override;

 private:
  void commit(ViewSignal& signal);
};

}  // namespace qzv
