// One order as the server sends it (an item of "orderArray", or "order" of
// the order detail), read by key, with the order states and the viewer's
// roles. The client never builds one. A view over a record that must
// outlive it.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

// "order_status_id": what an order awaits.
enum class OrderState { awaitingPayment = 1, paid = 2, shipped = 3, completed = 4, closed = 5 };

// The viewer's side of an order, sent as the search's "state" and reported
// per order as "order_user_status".
enum class OrderRole { buyer, seller };
// "1" buyer, "2" seller.
std::string roleText(OrderRole role);
std::optional<OrderRole> roleFromText(const std::string& text);

class OrderRecord {
 public:
  explicit OrderRecord(const Json& record) : record_(record) {}

  const Json& json() const { return record_; }
  std::string orderNum() const { return textAt(record_, "order_num"); }
  // nullopt for a value outside the known states.
  std::optional<OrderState> state() const;
  std::string stateName() const;
  // The ordered product record ({} when absent).
  const Json& product() const;
  long long quantity() const { return intAt(record_, "product_num").value_or(0); }
  std::string amountText() const { return textAt(record_, "order_acc"); }
  std::string buyerMessage() const { return textAt(record_, "buyer_msg"); }
  bool isVirtual() const { return intAt(record_, "order_vir").value_or(0) != 0; }
  std::optional<OrderRole> viewerRole() const { return roleFromText(textAt(record_, "order_user_status")); }

 private:
  const Json& record_;
};

// One logistics company of "logisticsArray".
class LogisticsCompanyRecord {
 public:
  explicit LogisticsCompanyRecord(const Json& record) : record_(record) {}
  // "logis_id" as sent (number or text); null when absent.
  Json id() const;
  std::string name() const { return textAt(record_, "logis_name"); }

 private:
  const Json& record_;
};

}  // namespace qzv
