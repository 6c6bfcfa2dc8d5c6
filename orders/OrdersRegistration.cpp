#include "orders/OrdersRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenAddressBook.h"
#include "common/OpenClaimList.h"
#include "common/OpenOrderList.h"
#include "common/OpenOrderPlacing.h"
#include "common/OpenTradeNotices.h"
#include "common/PendingPageBoard.h"
#include "orders/AddrBoard_iPhone.h"
#include "orders/MarketOrderBoard_iPhone.h"
#include "orders/PayMessageBoard_iPhone.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerOrders(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("orders");
  registerOpener<OpenOrderPlacing>(app, [](Application& app, const OpenOrderPlacing& placing) {
    return Board::make<MarketOrderBoard_iPhone>(app, placing);
  });
  registerOpener<OpenAddressBook>(
      app, [](Application& app, const OpenAddressBook&) { return Board::make<AddrBoard_iPhone>(app); });
  registerOpener<OpenTradeNotices>(
      app, [](Application& app, const OpenTradeNotices&) { return Board::make<PayMessageBoard_iPhone>(app); });
  // The order list and the rights claims are not offered yet.
  registerOpener<OpenOrderList>(
      app, [](Application& app, const OpenOrderList&) { return Board::make<PendingPageBoard>(app, "我的订单"); });
  registerOpener<OpenClaimList>(
      app, [](Application& app, const OpenClaimList&) { return Board::make<PendingPageBoard>(app, "我的维权"); });
}

}  // namespace qzv
