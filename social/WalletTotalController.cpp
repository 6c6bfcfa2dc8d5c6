/*
 * Declares a single operation, the wallet read, whose "uid" parameter comes from the member's own
 * id.
 */
#include "social/WalletTotalController.h"

#include "accounts/MemberParams.h"

namespace qzv {

WalletTotalController::WalletTotalController(Application& app)
    : ApiController(app, className,
                    {ApiOperation::get(getWalletTotal, "qzv.wallet.total.get", {fromOwnId(app, "uid")})}) {}

}  // namespace qzv
