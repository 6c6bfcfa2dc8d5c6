/*
 * Connects three request types to the account boards that answer them, and adds the template
 * folder "accounts". Each opener makes a new board for each request, so nothing carries over from
 * one opening to the next. Only the e-mail request has to choose between two boards.
 */
#include "accounts/AccountsRegistration.h"

#include "accounts/EmailBoard_iPhone.h"
#include "accounts/EmailHaveBoard_iPhone.h"
#include "accounts/PasswordEditBoard_iPhone.h"
#include "accounts/UserMessageBoard_iPhone.h"
#include "common/BoardOpening.h"
#include "common/OpenEmailBinding.h"
#include "common/OpenNotificationSettings.h"
#include "common/OpenPasswordChange.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerAccounts(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("accounts");
  // The return type is spelled out because the two branches return pointers to different board
  // types, from which a lambda cannot deduce one.
  registerOpener<OpenEmailBinding>(app, [](Application& app, const OpenEmailBinding& request) -> std::shared_ptr<ViewController> {
    if (!request.bound) return Board::make<EmailBoard_iPhone>(app);
    auto bound = Board::make<EmailHaveBoard_iPhone>(app);
    bound->setEmail(request.email);
    return bound;
  });
  registerOpener<OpenPasswordChange>(app, [](Application& app, const OpenPasswordChange&) {
    return Board::make<PasswordEditBoard_iPhone>(app);
  });
  registerOpener<OpenNotificationSettings>(app, [](Application& app, const OpenNotificationSettings&) {
    return Board::make<UserMessageBoard_iPhone>(app);
  });
}

}  // namespace qzv
