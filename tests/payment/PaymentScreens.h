// A client for the payment screen tests: the window, the phone services as
// test doubles (the payment library answers "paid" unless told otherwise),
// the fake server with the merchant configuration of a test-made key, a
// signed-in member (id 10001) and every subsystem registered.
#pragma once

#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <string>

namespace qzv::test {

class PaymentScreens : public ServerScreenTest {
 protected:
  PaymentScreens();

  // Taps the pay-way row named `way` of the front board's list.
  bool tapWay(const std::string& way);
  // The names of the pay-way rows shown.
  std::vector<std::string> wayRows();
  // The fields of the last order string handed to the payment library.
  std::map<std::string, std::string> lastOrderFields() const;

  static Json envelope(const std::string& msg, const std::string& detail = "", const Json& extra = Json::object()) {
    return serviceReply(msg, detail, extra);
  }
  static Json success(const Json& extra = Json::object()) { return envelope("Success", "", extra); }
  // The server's three pay ways.
  static Json payWays();
  void answerBalance(const Json& price);

  FakeDeviceServices devices{screen.app()};
};

}  // namespace qzv::test
