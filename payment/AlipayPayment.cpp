/*
 * Turns a checkout total into a signed request for the payment client and reports the outcome as
 * one bool. order comes first and fills the fields; pay then writes them as text, signs that text
 * and hands it over with the signature. Both need the same merchant data.
 */
#include "payment/AlipayPayment.h"

#include "payment/MerchantConfig.h"
#include "payment/PaymentResult.h"
#include "payment/RSADataSigner.h"
#include "platform/core/Application.h"
#include "platform/sdk/PaymentClient.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/signal/SignalResponder.h"

namespace qzv {

Order AlipayPayment::order(Application& app, const MerchantConfig& merchant, std::string tradeNo,
                           std::string subject, std::string body, Money amount) {
  Order order;
  order.partner = merchant.partner;
  order.seller = merchant.seller;
  order.tradeNO = std::move(tradeNo);
  order.productName = std::move(subject);
  order.productDescription = std::move(body);
  // Text with two decimals, so 1350 cents become "13.50".
  order.amount = amount.decimalText();
  order.notifyURL = merchant.notifyUrl;
  order.service = "mobile.securitypay.pay";
  order.paymentType = "1";
  order.inputCharset = "utf-8";
  order.itBPay = "30m";
  order.showUrl = app.settings().text("alipay_show_url");
  return order;
}

bool AlipayPayment::pay(Application& app, const Order& order, const MerchantConfig& merchant,
                        SignalResponder& owner, std::function<void(bool paid)> done) {
  auto* client = app.find<PaymentClient>();
  // With no payment client registered nothing is signed and done does not run.
  if (!client) return false;
  std::string orderString = order.description();
  auto signer = makeRsaSigner(merchant.privateKey, app.log());
  auto signature = signer->signString(orderString);
  if (!signature) return false;
  // The signature covers orderString exactly, so this same string has to be sent; any change to it
  // after signing would break the match.
  std::string signedOrder = PaymentResult::signedOrderString(orderString, *signature, *signer);
  client->payOrder(signedOrder, app.settings().text("url_scheme"),
                   owner.guarded([done = std::move(done)](const Json& result) { done(PaymentResult::isPaid(result)); }));
  return true;
}

void AlipayPayment::alertMissingMerchant(Application& app) {
  AlertDialog::make(app, "提示", missingMerchantText, "确定", {})->show();
}

}  // namespace qzv
