// The join payment page ("入群支付"): shows the fee as "￥" and the record's
// fee text unchanged ("#phoneName") each time it will appear; its pay button
// ("commit") opens the group-fee payment (OpenGroupFeePayment) with the
// group, the purpose and the fee. It sends nothing itself.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class JoinGroupBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "JoinGroupBoard_iPhone";
  // `type`: the payment purpose, "custom" from the group page.
  JoinGroupBoard_iPhone(Application& app, std::string groupPrice, std::string gid, std::string type);

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  void commit(ViewSignal& signal);

  std::string groupPrice_;
  std::string gid_;
  std::string type_;
};

}  // namespace qzv
