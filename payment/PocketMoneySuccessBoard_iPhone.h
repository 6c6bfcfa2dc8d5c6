// The filed withdrawal ("提现详情"): the expected arrival three days from
// now ("yyyy年MM月dd日", device zone, the Application's clock), the masked
// account and the amount; "commit" opens the records on the withdrawal
// tab. It has no back button.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class PocketMoneySuccessBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketMoneySuccessBoard_iPhone";
  explicit PocketMoneySuccessBoard_iPhone(Application& app);

  // The account and the amount as typed (trimmed).
  void setAccount(std::string account) { account_ = std::move(account); }
  void setPrice(std::string price) { price_ = std::move(price); }

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  void commit(ViewSignal& signal);

  std::string account_;
  std::string price_;
};

}  // namespace qzv
