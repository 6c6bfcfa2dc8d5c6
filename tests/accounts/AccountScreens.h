// A client for screen tests of the member area: the window, the phone
// services as test doubles, a scriptable ImClient and the fake server, with
// readers of what a person sees (the tip, the top board) and of what went
// out (requests, notifications).
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

// A plain board to open other boards over (the settings page of the shell,
// for the boards it pushes).
class PageBelow : public Board {
 public:
  explicit PageBelow(Application& app) : Board(app) {
    declareClass("PageBelow");
    setTemplateOptional();
  }
};

class AccountScreens : public ServerScreenTest {
 protected:
  AccountScreens();

  CredentialStore& credentials() { return app().shared<CredentialStore>(); }

  // Opens a new B as the first board of a stack in the window.
  template <class B>
  std::shared_ptr<B> open() {
    auto board = screen.open<B>();
    settle();
    return board;
  }
  // Whether the tip shown is a loading tip.
  bool loading() { return screen.isLoadingTipShown(); }
  std::size_t depth() { return screen.stack().depth(); }
  // Pushes a new B made of `args` onto the open stack, as the board beneath would.
  template <class B, class... Args>
  B* push(Args&&... args) {
    screen.stack().push(Board::make<B>(app(), std::forward<Args>(args)...), true);
    settle();
    return top<B>();
  }
  // Stores `record` as the signed-in member.
  void signedIn(const Json& record);

  // A reply envelope with "msgInfo" {"msg", "msgdetail"} and `extra`'s members.
  static Json envelope(const std::string& msg, const std::string& detail = "", const Json& extra = Json::object()) {
    return serviceReply(msg, detail, extra);
  }
  static Json success(const Json& extra = Json::object()) { return envelope("Success", "", extra); }
  // The member record a sign-in or an account creation answers.
  static Json memberRecord(const std::string& id, const std::string& hxid);

  // Counts every later post of `name`; posts(name) reads the count.
  void watch(const std::string& name);
  int posts(const std::string& name) const;

  FakeDeviceServices devices{screen.app()};
  ScriptedImClient& im;

 private:
  std::map<std::string, int> posts_;
  std::vector<Observation> watching_;
};

}  // namespace qzv::test
