// The withdrawal form ("提现"): the amount ("#price", whole yuan from 1),
// the Alipay account ("#account", longer than 10) and the holder's name
// ("#name"), trimmed and checked in that order on "commit", then filed
// with addCash: without a tip; the server decides against the balance.
// One request at a time: a commit while one is in flight sends nothing.
// An accepted request opens the done board with the account and amount;
// a refusal shows its "msgdetail" and the form stays.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class PocketModel;

class PocketMoneyBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketMoneyBoard_iPhone";
  explicit PocketMoneyBoard_iPhone(Application& app);

 protected:
  void load() override;
  void createViews() override;

 private:
  void commit(ViewSignal& signal);
  void filed(const ApiReply& reply);
  std::string field(std::string_view selector);

  PocketModel* pocketModel_ = nullptr;
  bool filing_ = false;
};

}  // namespace qzv
