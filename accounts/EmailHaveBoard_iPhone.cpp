/*
 * Puts the address given through setEmail into "#email" and opens the binding board on top of this
 * one when "change" is sent.
 */
#include "accounts/EmailHaveBoard_iPhone.h"

#include "accounts/EmailBoard_iPhone.h"
#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

EmailHaveBoard_iPhone::EmailHaveBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "change",
         [this](ViewSignal&) { stack()->push(Board::make<EmailBoard_iPhone>(this->app()), true); });
}

void EmailHaveBoard_iPhone::createViews() { PageLook::apply(*this, "邮箱"); }

// Filled here and not in createViews, so an address set after the views were made still shows at
// the next appearance.
void EmailHaveBoard_iPhone::willAppear() { query("#email").text(email_); }

}  // namespace qzv
