#include "payment/PocketController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Money.h"

#include <vector>

namespace qzv {

namespace {

using P = PocketController;
using Op = ApiOperation;

// A withdrawal's amount as exact two-decimal text ("100" → "100.00",
// "+5" → "5.00"); absent when the caller's text is no amount.
ParamSource exactAmount(std::string key, std::string dictKey) {
  return {std::move(key), [dictKey = std::move(dictKey)](const ApiMessage& message) -> std::optional<Json> {
            const Json* text = message.dictValue(dictKey);
            if (!text) return std::nullopt;
            auto amount = Money::fromJson(*text);
            if (!amount) return std::nullopt;
            return amount->decimalText();
          }};
}

std::vector<ApiOperation> pocketRows(Application& app) {
  const ParamSource uid = fromOwnId(app, "uid");
  auto page = [&uid](OperationName name, const char* method) {
    return Op::get(name, method, {uid, fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize")});
  };
  return {
      Op::get(P::getWalletTotal, "qzv.wallet.total.get", {uid}),
      Op::post(P::addRecords, "qzv.deposit.records.add", {uid, fromDict("wid", "wid"), fromDict("price", "price")}),
      Op::post(P::addCash, "qzv.cash.records.add",
               {uid, fromDict("acc", "acc"), exactAmount("price", "price"), fromDict("name", "name")}),
      page(P::getDeposit, "qzv.deposit.records.get"),
      page(P::getCash, "qzv.cash.records.get"),
      page(P::getProductIae, "qzv.product.iae.get"),
      page(P::getGiftIae, "qzv.gift.iae.get"),
      page(P::getGroupIae, "qzv.group.iae.get"),
  };
}

}  // namespace

PocketController::PocketController(Application& app) : ApiController(app, className, pocketRows(app)) {}

}  // namespace qzv
