// A payment library for screen tests: records each order string and scheme
// and answers with the scripted result dictionary (paid by default), and
// records the returned addresses it is handed.
#pragma once

#include "platform/sdk/PaymentClient.h"

#include "platform/core/Application.h"

#include <vector>

namespace qzv::test {

class FakePaymentClient final : public PaymentClient {
 public:
  explicit FakePaymentClient(Application& app) : app_(app) {}

  Json result = {{"resultStatus", PaymentStatus::paid}, {"memo", ""}, {"result", ""}};

  void payOrder(const std::string& orderString, const std::string& scheme, PaymentCallback callback) override {
    orders.push_back({orderString, scheme});
    app_.loop().post([callback = std::move(callback), answer = result] { callback(answer); });
  }
  bool processOrderWithPaymentResult(const std::string& address, PaymentCallback) override {
    returns.push_back(address);
    return address.find("://safepay") != std::string::npos;
  }

  struct Order {
    std::string orderString, scheme;
  };
  std::vector<Order> orders;
  std::vector<std::string> returns;

 private:
  Application& app_;
};

}  // namespace qzv::test
