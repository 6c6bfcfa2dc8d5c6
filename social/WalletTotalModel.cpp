/*
 * Keeps the wallet summary out of each kept reply and works out the balance from it on demand, so
 * there is no second copy to hold in step. The shared controller is obtained in the constructor,
 * before a request can be sent.
 */
#include "social/WalletTotalModel.h"

#include "platform/api/ApiReply.h"
#include "social/WalletTotalController.h"

namespace qzv {

WalletTotalModel::WalletTotalModel(Application& app) : ScreenModel(app) {
  app.shared<WalletTotalController>();
  keep(WalletTotalController::getWalletTotal, [this](const ApiReply& reply) { walletTotal_ = reply.value("walletTotal"); });
}

ApiMessagePtr WalletTotalModel::getWalletTotal(ApiResponder* requester) {
  return send(WalletTotalController::getWalletTotal, requester);
}

std::optional<Money> WalletTotalModel::balance() const {
  const Json* price = member(walletTotal_, "price");
  return price ? Money::fromJson(*price) : std::nullopt;
}

}  // namespace qzv
