/*
 * Turns the server's codes and nested order fields into enums, text and records, falling back to
 * nullopt, empty text, an empty object or null where a field is missing.
 */
#include "orders/OrderRecord.h"

namespace qzv {

std::string roleText(OrderRole role) { return role == OrderRole::buyer ? "1" : "2"; }

std::optional<OrderRole> roleFromText(const std::string& text) {
  if (text == "1") return OrderRole::buyer;
  if (text == "2") return OrderRole::seller;
  return std::nullopt;
}

std::optional<OrderState> OrderRecord::state() const {
  const Json* status = member(record_, "order_status");
  auto id = status ? intAt(*status, "order_status_id") : std::nullopt;
  // The range is checked before the cast: 5 becomes closed, while 6 gives nullopt instead of an
  // OrderState that no enumerator names.
  if (!id || *id < 1 || *id > 5) return std::nullopt;
  return static_cast<OrderState>(*id);
}

std::string OrderRecord::stateName() const {
  const Json* status = member(record_, "order_status");
  return status ? textAt(*status, "order_status_name") : std::string();
}

const Json& OrderRecord::product() const {
  // Static, so the reference handed back stays valid after the call.
  static const Json empty = Json::object();
  const Json* value = member(record_, "product");
  return value && value->is_object() ? *value : empty;
}

Json LogisticsCompanyRecord::id() const {
  const Json* value = member(record_, "logis_id");
  return value ? *value : Json();
}

}  // namespace qzv
