/*
 * Describes the wallet's server operations as a table of parameter sources, which the base
 * ApiController takes at construction. A source is evaluated against a message, so the table holds
 * no argument values itself. The models put their arguments in the message's "dict", and the rows
 * rename them for the server where needed, as with "pageNo" to "page_no".
 */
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
  // The lambda owns its copy of dictKey because it runs after this function has returned. Both a
  // missing entry and an unreadable one give nullopt, so no made-up amount such as 0.00 is
  // produced.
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
  // The five record lists differ in their operation alone and share this row shape. Capturing uid
  // by reference is fine because page is called before pocketRows() returns.
  auto page = [&uid](const ServerOperation& operation) {
    return Op::of(operation, {uid, fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize")});
  };
  return {
      Op::of(P::getWalletTotal, {uid}),
      Op::of(P::addRecords, {uid, fromDict("wid", "wid"), fromDict("price", "price")}),
      Op::of(P::addCash, {uid, fromDict("acc", "acc"), exactAmount("price", "price"), fromDict("name", "name")}),
      page(P::getDeposit),
      page(P::getCash),
      page(P::getProductIae),
      page(P::getGiftIae),
      page(P::getGroupIae),
  };
}

}  // namespace

PocketController::PocketController(Application& app) : ApiController(app, className, pocketRows(app)) {}

}  // namespace qzv
