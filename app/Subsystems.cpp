/*
 * Calls the subsystems' registration functions one after another on the one Application it is
 * handed. The order is fixed, common first and shell last, so a registration can build only on
 * those above it.
 */
#include "app/Subsystems.h"

#include "accounts/AccountsRegistration.h"
#include "chat/ChatRegistration.h"
#include "common/CommonRegistration.h"
#include "feed/FeedRegistration.h"
#include "market/MarketRegistration.h"
#include "orders/OrdersRegistration.h"
#include "payment/PaymentRegistration.h"
#include "profiles/ProfilesRegistration.h"
#include "shell/ShellRegistration.h"
#include "social/SocialRegistration.h"

namespace qzv {

void registerSubsystems(Application& app) {
  registerCommon(app);
  registerAccounts(app);
  registerMarket(app);
  registerPayment(app);
  registerOrders(app);
  registerProfiles(app);
  registerSocial(app);
  registerFeed(app);
  registerChat(app);
  registerShell(app);
}

}  // namespace qzv
