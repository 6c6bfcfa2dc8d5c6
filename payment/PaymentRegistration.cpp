#include "payment/PaymentRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGifts.h"
#include "common/OpenGroupFeePayment.h"
#include "common/OpenWallet.h"
#include "common/PendingPageBoard.h"
#include "payment/AlipayBoard_iPhone.h"
#include "payment/PocketPayTypeBoard_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerPayment(Application& app) {
  TemplateLibrary& templates = app.shared<TemplateLibrary>();
  templates.addTemplateFolder("alipay");
  templates.addTemplateFolder("weizhifu");
  registerOpener<OpenCheckout>(app, [](Application& app, const OpenCheckout& open) {
    return Board::make<AlipayBoard_iPhone>(app, open.request);
  });
  registerOpener<OpenGroupFeePayment>(app, [](Application& app, const OpenGroupFeePayment& open) {
    auto board = Board::make<PocketPayTypeBoard_iPhone>(app);
    board->setGid(open.gid);
    board->setType(open.type);
    board->setPrice(open.price);
    return board;
  });
  // The wallet and the gifts are not offered yet.
  registerOpener<OpenWallet>(
      app, [](Application& app, const OpenWallet&) { return Board::make<PendingPageBoard>(app, "我的钱包"); });
  registerOpener<OpenGifts>(
      app, [](Application& app, const OpenGifts&) { return Board::make<PendingPageBoard>(app, "我的礼物"); });
  registerOpener<OpenGiftGiving>(
      app, [](Application& app, const OpenGiftGiving&) { return Board::make<PendingPageBoard>(app, "礼物"); });
}

}  // namespace qzv
