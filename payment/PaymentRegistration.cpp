#include "payment/PaymentRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGifts.h"
#include "common/OpenGroupFeePayment.h"
#include "common/OpenWallet.h"
#include "common/PendingPageBoard.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerPayment(Application& app) {
  TemplateLibrary& templates = app.shared<TemplateLibrary>();
  templates.addTemplateFolder("alipay");
  templates.addTemplateFolder("weizhifu");
  // The pay-type board is not offered yet.
  registerOpener<OpenGroupFeePayment>(
      app, [](Application& app, const OpenGroupFeePayment&) { return Board::make<PendingPageBoard>(app, "支付方式"); });
  // The wallet and the gifts are not offered yet.
  registerOpener<OpenWallet>(
      app, [](Application& app, const OpenWallet&) { return Board::make<PendingPageBoard>(app, "我的钱包"); });
  registerOpener<OpenGifts>(
      app, [](Application& app, const OpenGifts&) { return Board::make<PendingPageBoard>(app, "我的礼物"); });
  registerOpener<OpenGiftGiving>(
      app, [](Application& app, const OpenGiftGiving&) { return Board::make<PendingPageBoard>(app, "礼物"); });
}

}  // namespace qzv
