#include "payment/PocketModel.h"

#include "payment/PocketController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using P = PocketController;

PocketModel::PocketModel(Application& app) : ScreenModel(app) {
  app.shared<PocketController>();
  auto keepValue = [this](const OperationName& operation, const char* key, Json& property) {
    keep(operation, [key, &property](const ApiReply& reply) { property = reply.value(key); });
  };
  keepValue(P::getWalletTotal, "walletTotal", walletTotal_);
  keepValue(P::getDeposit, "depositRecordsArray", depositRecordsArray_);
  keepValue(P::getCash, "cashRecordsArray", cashRecordsArray_);
  keepValue(P::getProductIae, "productIAEArray", productIAEArray_);
  keepValue(P::getGiftIae, "giftGiveArray", giftGiveArray_);
  keepValue(P::getGroupIae, "groupIAEArray", groupIAEArray_);
  for (OperationName name : {P::addRecords, P::addCash})
    keep(name, [this](const ApiReply& reply) { tradeNo_ = reply.text("trade_no"); });
}

std::optional<Money> PocketModel::balance() const {
  const Json* price = member(walletTotal_, "price");
  return price ? Money::fromJson(*price) : std::nullopt;
}

}  // namespace qzv
