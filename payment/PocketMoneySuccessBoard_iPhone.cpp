#include "payment/PocketMoneySuccessBoard_iPhone.h"

#include "common/DateFormatter.h"
#include "payment/PocketLogBoard_iPhone.h"
#include "payment/WithdrawalForm.h"
#include "platform/core/Application.h"
#include "platform/core/Money.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/View.h"

#include <chrono>

namespace qzv {

PocketMoneySuccessBoard_iPhone::PocketMoneySuccessBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &PocketMoneySuccessBoard_iPhone::commit);
}

void PocketMoneySuccessBoard_iPhone::createViews() {
  // No back button: the way on is "commit".
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("提现详情");
  showNavigationBar();
}

void PocketMoneySuccessBoard_iPhone::willAppear() {
  const TimePoint arrival = app().clock().now() + std::chrono::seconds(259200);
  query("#date").text("预计到账时间：" + DateFormatter::dateFormatterWithFormat("yyyy年MM月dd日").format(arrival));
  query("#account").text(WithdrawalForm::maskedAccount(account_));
  query("#price").text(Money::parse(price_).value_or(Money()).yuanText());
}

void PocketMoneySuccessBoard_iPhone::commit(ViewSignal&) {
  auto records = Board::make<PocketLogBoard_iPhone>(app());
  records->setPocketType("money");
  if (stack()) stack()->push(records, true);
}

}  // namespace qzv
