// A client for the screen tests of orders: the window, the fake server, a
// signed-in member (id 10001) and every subsystem registered, with readers
// of what a person sees.
#pragma once

#include "platform/ui/dialog/AlertDialog.h"
#include "tests/support/ServerScreenTest.h"

#include <string>

namespace qzv::test {

class OrderScreens : public ServerScreenTest {
 protected:
  OrderScreens();

  // A reply envelope with "msgInfo" {"msg", "msgdetail"} and `extra`'s members.
  static Json envelope(const std::string& msg, const std::string& detail = "", const Json& extra = Json::object()) {
    return serviceReply(msg, detail, extra);
  }
  static Json success(const Json& extra = Json::object()) { return envelope("Success", "", extra); }
};

// Three addresses of the sample member, the second the default one.
Json sampleAddresses();

}  // namespace qzv::test
