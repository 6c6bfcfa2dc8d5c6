// The market filter ("筛选"): a category line ("catagory", showing
// "#catagoryName"), the name ("#name"), the price range ("#minprice",
// "#maxprice") and five sort choices ("oneButton" to "fiveButton", marks
// "#one" to "#five"). Each appearance shows the kept name, prices, category
// and sort. A sort choice is kept at once ("selectType"). Confirm (the
// right button) checks both prices first (one to ten digits, optionally a
// point and one or two): a refused price shows its tip (the maximum's when
// both are refused), stores nothing and keeps the board. Otherwise it
// clears the shared WearsModel's loaded flag, keeps the name and prices,
// archives the filter dictionary under "marketFilterData" (every value as
// text but the category id) and goes back to the market tab, which applies
// it as it appears. It sends nothing to the server.
//
// Pushed by the market tab; owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <optional>
#include <string>

namespace qzv {

class MarketSelectBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketSelectBoard_iPhone";
  explicit MarketSelectBoard_iPhone(Application& app);

  const std::string& selectType() const { return selectType_; }

  // Whether `price` (already trimmed) is one the filter accepts.
  static bool isAcceptedPrice(const std::string& price);
  // The "order" and "order_way" of a sort choice; nullopt for "one" and
  // anything that is not a choice.
  static std::optional<std::pair<std::string, std::string>> sortOf(const std::string& selectType);

 protected:
  void createViews() override;
  void willAppear() override;
  void rightTouched() override;

 private:
  void chooseSort(const std::string& type);
  void showSort();

  std::string selectType_ = "one";
};

}  // namespace qzv
