// A client for the screen tests of orders: the window, the fake server, a
// signed-in member (id 10001) and every subsystem registered, with readers
// of what a person sees.
#pragma once

#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv::test {

class OrderScreens : public ::testing::Test {
 protected:
  OrderScreens();

  Application& app() { return screen.app(); }
  SettingsStore& settings() { return app().shared<SettingsStore>(); }
  // Opens `first` as the first board of the window's stack.
  template <class B>
  B* open(std::shared_ptr<B> first) {
    screen.open(first);
    settle();
    return first.get();
  }
  template <class B>
  B* top() {
    return dynamic_cast<B*>(screen.top());
  }
  void settle() { screen.advance(0.5); }
  bool tapBar(BarSide side) { return screen.tapBarButton(side); }
  std::string tip() { return screen.tipText(); }
  // The message of the front alert, "" when none; taps its "确定".
  std::string alertMessage();

  // A reply envelope with "msgInfo" {"msg", "msgdetail"} and `extra`'s members.
  static Json envelope(const std::string& msg, const std::string& detail = "", const Json& extra = Json::object()) {
    return serviceReply(msg, detail, extra);
  }
  static Json success(const Json& extra = Json::object()) { return envelope("Success", "", extra); }
  // The field `key` of the last request of `method`, or "(none)".
  std::string lastField(std::string_view method, std::string_view key) const { return server.lastField(method, key); }

  ScreenHarness screen;
  FakeServer& server;
};

// Three addresses of the sample member, the second the default one.
Json sampleAddresses();

}  // namespace qzv::test
