#include "orders/OrdersRegistration.h"

#include "orders/PayMessageBoard_iPhone.h"
#include "common/BoardOpening.h"
#include "common/OpenTradeNotices.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerOrders(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("orders");
  registerOpener<OpenTradeNotices>(app, [](Application& app, const OpenTradeNotices&) { return Board::make<PayMessageBoard_iPhone>(app); });
}

}  // namespace qzv
