#include "accounts/EmailHaveBoard_iPhone.h"

#include "accounts/EmailBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

EmailHaveBoard_iPhone::EmailHaveBoard_iPhone(Application& app) : Board(app) {
  declareClass("EmailHaveBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { StepNavigation::applyPage(*this, "邮箱"); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { query("#email").text(email_); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("EmailHaveBoard_iPhone", "change",
         [this](ViewSignal&) { stack()->push(Board::make<EmailBoard_iPhone>(this->app()), true); });
}

}  // namespace qzv
