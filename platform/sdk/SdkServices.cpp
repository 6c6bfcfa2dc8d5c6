/*
 * Installs the share outbox, the payment page client and the analytics writer under their
 * interface types, so that callers need not name the implementations.
 */
#include "platform/sdk/SdkServices.h"

#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/OutboxSocialShare.h"
#include "platform/sdk/PaymentPageClient.h"

#include "platform/core/Application.h"

namespace qzv {

void installSdkServices(Application& app) {
  app.install<SocialShare>(std::make_shared<OutboxSocialShare>(app));
  app.install<PaymentClient>(std::make_shared<PaymentPageClient>(app));
  app.install<UsageAnalytics>(std::make_shared<JsonLinesAnalytics>(app));
}

}  // namespace qzv
