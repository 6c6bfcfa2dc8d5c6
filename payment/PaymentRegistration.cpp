#include "payment/PaymentRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupFeePayment.h"
#include "common/PendingPageBoard.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerPayment(Application& app) {
  TemplateLibrary& templates = app.shared<TemplateLibrary>();
  templates.addTemplateFolder("alipay");
  templates.addTemplateFolder("weizhifu");
  // The pay-type board is not offered yet.
  registerOpener<OpenGroupFeePayment>(app, [](Application& app, const OpenGroupFeePayment&) {
    return Board::make<PendingPageBoard>(app, "支付方式");
  });
}

}  // namespace qzv
