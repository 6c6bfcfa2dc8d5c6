// The sign-out hooks: every live registration runs once per sign-out, in
// the order registered; a registration that has ended runs no more.
#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace qzv::test {
namespace {

TEST(SignOutHooksTest, LiveHooksRunInOrderAndEndedOnesNoMore) {
  TestApp app;
  SignOutHooks& hooks = app.app().shared<SignOutHooks>();
  std::vector<std::string> ran;
  SignOutHooks::Registration first = hooks.add([&] { ran.push_back("first"); });
  std::optional<SignOutHooks::Registration> second = hooks.add([&] { ran.push_back("second"); });
  SignOutHooks::Registration third = hooks.add([&] { ran.push_back("third"); });
  hooks.run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));

  ran.clear();
  second.reset();
  hooks.run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

TEST(SignOutHooksTest, AModelClearsItsLoadedFlagUntilItIsGone) {
  TestApp app;
  ScreenModel kept(app.app());
  SignOutHooks::Registration keptHook = SignOutHooks::clearsLoaded(app.app(), kept);
  {
    ScreenModel gone(app.app());
    SignOutHooks::Registration goneHook = SignOutHooks::clearsLoaded(app.app(), gone);
  }
  kept.setLoaded(true);
  app.app().shared<SignOutHooks>().run();  // would touch the freed model if its hook had stayed
  EXPECT_FALSE(kept.loaded());
}

}  // namespace
}  // namespace qzv::test
