/*
 * Ties the open requests declared under common/ to the payment boards that answer them, so a
 * caller such as a list row needs the request type and not the board's header. Each opener makes a
 * new board, hands it the request's values and returns it; showing it is left to the caller.
 */
#include "payment/PaymentRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGifts.h"
#include "common/OpenGroupFeePayment.h"
#include "common/OpenWallet.h"
#include "payment/AlipayBoard_iPhone.h"
#include "payment/GiftBoard_iPhone.h"
#include "payment/GiftSystemBoard_iPhone.h"
#include "payment/PocketBoard_iPhone.h"
#include "payment/PocketPayTypeBoard_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerPayment(Application& app) {
  TemplateLibrary& templates = app.shared<TemplateLibrary>();
  templates.addTemplateFolder("alipay");
  templates.addTemplateFolder("weizhifu");
  // The checkout takes its request through the constructor, so the board never exists without one.
  registerOpener<OpenCheckout>(app, [](Application& app, const OpenCheckout& open) {
    return Board::make<AlipayBoard_iPhone>(app, open.request);
  });
  // The group id, type and price go in through setters, which have to run before the board is
  // returned, since the caller may push it at once.
  registerOpener<OpenGroupFeePayment>(app, [](Application& app, const OpenGroupFeePayment& open) {
    auto board = Board::make<PocketPayTypeBoard_iPhone>(app);
    board->setGid(open.gid);
    board->setType(open.type);
    board->setPrice(open.price);
    return board;
  });
  registerOpener<OpenWallet>(app, [](Application& app, const OpenWallet&) { return Board::make<PocketBoard_iPhone>(app); });
  registerOpener<OpenGifts>(app, [](Application& app, const OpenGifts&) { return Board::make<GiftBoard_iPhone>(app); });
  registerOpener<OpenGiftGiving>(app, [](Application& app, const OpenGiftGiving& open) {
    auto board = Board::make<GiftSystemBoard_iPhone>(app);
    board->setReceiveId(open.receiveId);
    return board;
  });
}

}  // namespace qzv
