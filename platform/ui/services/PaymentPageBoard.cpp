/*
 * Shows what is paid for and turns the person's reaction into one bool. The two signals and the
 * left button meet in finish(); a page that goes unanswered falls back to false, so true can come
 * only from the confirm signal.
 */
#include "platform/ui/services/PaymentPageBoard.h"

namespace qzv {

PaymentPageBoard::PaymentPageBoard(Application& app, std::string subject, Money amount,
                                   std::function<void(bool)> decide)
    : ServicePage(app), subject_(std::move(subject)), amount_(amount), decide_(std::move(decide)) {
  declareClass("PaymentPageBoard");
  setFallback([decide = decide_] { decide(false); });
  handle("PaymentPageBoard", "confirm", [this](ViewSignal&) { finish(true); });
  handle("PaymentPageBoard", "cancel", [this](ViewSignal&) { finish(false); });
}

void PaymentPageBoard::createViews() {
  setTitle("支付");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::text("取消"));
  query("#subject").text(subject_);
  query("#amount").text(amount_.yuanText());
}

void PaymentPageBoard::leftTouched() { finish(false); }

void PaymentPageBoard::finish(bool confirmed) {
  // Captures a copy of decide_, so the answer does not depend on the board still existing.
  answer([decide = decide_, confirmed] { decide(confirmed); });
}

}  // namespace qzv
