/*
 * Connects the order screens to the rest of the application. It adds their template folder, makes
 * their cell classes known to CellClasses and ties each open request to a function that builds the
 * matching board. No board is built during registration itself: the functions run when a request
 * is opened, and each run makes a new board.
 */
#include "orders/OrdersRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenAddressBook.h"
#include "common/OpenClaimList.h"
#include "orders/ActivistBoard_iPhone.h"
#include "orders/ActivistCell_iPhone.h"
#include "orders/ActivistDetailCell_iPhone.h"
#include "orders/ActivistDetailPhotoCell_iPhone.h"
#include "orders/ActivistMeDetailCell_iPhone.h"
#include "orders/ActivistMeddleDetailCell_iPhone.h"
#include "orders/ActivistTopDetailCell_iPhone.h"
#include "common/OpenOrderList.h"
#include "common/OpenOrderPlacing.h"
#include "common/OpenTradeNotices.h"
#include "orders/AddrBoard_iPhone.h"
#include "orders/MarketOrderBoard_iPhone.h"
#include "orders/OrderBoard_iPhone.h"
#include "orders/OrderBottomCell_iPhone.h"
#include "orders/OrderDetailAddrCell_iPhone.h"
#include "orders/OrderDetailBottom_Cell.h"
#include "orders/OrderDetailInfoCell_iPhone.h"
#include "orders/OrderDetailInfosCell_iPhone.h"
#include "orders/OrderModel.h"
#include "orders/PayCell_iphone.h"
#include "orders/PayEditCell_iPhone.h"
#include "orders/PayMessageBoard_iPhone.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerOrders(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("orders");
  CellClasses& cells = app.shared<CellClasses>();
  // Lists can ask for a row by class name alone, as PayMessageBoard_iPhone does with
  // PayEditCell_iPhone::declaredClass, so a new row cell needs its own line here. The trade notice
  // takes two: PayEditCell_iPhone is the swipe row and PayCell_iphone the content inside it.
  cells.add<OrderBottomCell_iPhone>();
  cells.add<OrderDetailBottom_Cell>();
  cells.add<OrderDetailInfoCell_iPhone>();
  cells.add<OrderDetailInfosCell_iPhone>();
  cells.add<OrderDetailAddrCell_iPhone>();
  cells.add<PayEditCell_iPhone>();
  cells.add<PayCell_iphone>();
  cells.add<ActivistCell_iPhone>();
  cells.add<ActivistMeddleDetailCell_iPhone>();
  cells.add<ActivistTopDetailCell_iPhone>();
  cells.add<ActivistDetailCell_iPhone>();
  cells.add<ActivistMeDetailCell_iPhone>();
  cells.add<ActivistDetailPhotoCell_iPhone>();
  // This request's contents are passed on to its board; the other four openers ignore theirs and
  // need only the application.
  registerOpener<OpenOrderPlacing>(app, [](Application& app, const OpenOrderPlacing& placing) {
    return Board::make<MarketOrderBoard_iPhone>(app, placing);
  });
  registerOpener<OpenAddressBook>(
      app, [](Application& app, const OpenAddressBook&) { return Board::make<AddrBoard_iPhone>(app); });
  registerOpener<OpenTradeNotices>(
      app, [](Application& app, const OpenTradeNotices&) { return Board::make<PayMessageBoard_iPhone>(app); });
  // The list loads its first page when it comes on screen.
  registerOpener<OpenOrderList>(app, [](Application& app, const OpenOrderList&) {
    // OrderModel is shared by the whole application, so its loaded flag can still be set from an
    // earlier search. It is cleared before the board is made, so that the board starts out as not
    // loaded.
    app.shared<OrderModel>().setLoaded(false);
    return Board::make<OrderBoard_iPhone>(app);
  });
  registerOpener<OpenClaimList>(
      app, [](Application& app, const OpenClaimList&) { return Board::make<ActivistBoard_iPhone>(app); });
}

}  // namespace qzv
