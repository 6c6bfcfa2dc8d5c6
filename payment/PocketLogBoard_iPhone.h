// The top-up and withdrawal records ("充提记录"): two tabs ("pay" with the
// marker "#imgOne", "money" with "#imgTwo"), each the first 20 records of
// its kind, asked for on every appearance and tab tap under the loading
// tip. The pocket type "money" opens it on the withdrawal tab. A refusal
// leaves the rows; a failure shows "网络错误！". Back returns to the wallet
// board of its stack in one step, or does nothing when there is none.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ListView;
class PocketModel;

class PocketLogBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketLogBoard_iPhone";
  explicit PocketLogBoard_iPhone(Application& app);

  // "money" opens the withdrawal tab; anything else the top-up tab.
  void setPocketType(std::string type) { pocketType_ = std::move(type); }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void leftTouched() override;

 private:
  void showTab(bool withdrawals);
  void show(const Json& records);

  PocketModel* pocketModel_ = nullptr;
  std::string pocketType_;
  Json itemArray_ = Json::array();
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
