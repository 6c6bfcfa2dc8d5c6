// The signed-in member's wallet summary for the group joining: keeps
// "walletTotal" (a WalletSummaryRecord whose "price" is the balance) of each
// reply. A failed or cancelled read keeps nothing.
//
// One per board (Board::bindOwn<WalletTotalModel>()). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"
#include "platform/core/Money.h"

#include <optional>

namespace qzv {

class WalletTotalModel : public ScreenModel {
 public:
  explicit WalletTotalModel(Application& app);

  ApiMessagePtr getWalletTotal(ApiResponder* requester = nullptr);

  const Json& walletTotal() const { return walletTotal_; }
  // The balance; nullopt when the summary has no readable "price".
  std::optional<Money> balance() const;

 private:
  Json walletTotal_;
};

}  // namespace qzv
