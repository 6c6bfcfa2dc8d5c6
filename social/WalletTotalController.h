// The wallet summary read that the group joining needs ("qzv.wallet.total.get"
// for the signed-in member), until the payment area's own wallet model is
// offered; it then replaces this controller and WalletTotalModel.
//
// One per Application (app.shared<WalletTotalController>()). Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class WalletTotalController : public ApiController {
 public:
  static constexpr std::string_view className = "WalletTotalController";

  explicit WalletTotalController(Application& app);

  static constexpr OperationName getWalletTotal{className, "getWalletTotal"};
};

}  // namespace qzv
