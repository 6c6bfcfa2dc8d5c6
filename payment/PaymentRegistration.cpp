#include "payment/PaymentRegistration.h"

#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerPayment(Application& app) {
  TemplateLibrary& templates = app.shared<TemplateLibrary>();
  templates.addTemplateFolder("alipay");
  templates.addTemplateFolder("weizhifu");
}

}  // namespace qzv
