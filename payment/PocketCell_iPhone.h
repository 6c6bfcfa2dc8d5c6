// The wallet's one cell: the balance ("#account") and the income and
// expenditure of today, this week and this month ("#today", "#week",
// "#month", each "￥income/￥expenditure" with the income part coloured).
// Its data is the WalletSummaryRecord; an absent sum reads ￥0.00. Its
// buttons raise the cell's PAYMENT (top-up), MONEY (withdrawal), LOG
// (records), INOUTS (income and expense) and QUESTION (help).
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/view/Color.h"

#include <string_view>

namespace qzv {

class PocketCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PocketCell_iPhone";
  static constexpr Color incomeColor = Color::rgb(200, 100, 240);

  explicit PocketCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;

 private:
  void showPeriod(std::string_view selector, std::string_view key);
};

}  // namespace qzv
