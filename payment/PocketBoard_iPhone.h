// The member's wallet ("我的钱包"): one PocketCell_iPhone with the balance
// and the period sums, asked for again on every appearance without a tip;
// only an accepted reply changes what shows. The cell's buttons open the
// top-up amount, the withdrawal, the records (top-up tab) and the income
// and expense; help does nothing.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class PocketModel;

class PocketBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketBoard_iPhone";

  explicit PocketBoard_iPhone(Application& app);

  // Pops `from`'s stack back to the wallet board in it, in one step;
  // nothing when the stack holds none.
  static void returnTo(Board& from);

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  void totalRead(const ApiReply& reply);
  void push(std::shared_ptr<ViewController> board);

  PocketModel* pocketModel_ = nullptr;
  Json walletTotal_;
  std::shared_ptr<ListView> pocket_;
};

}  // namespace qzv
