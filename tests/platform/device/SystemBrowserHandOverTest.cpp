#include "platform/device/SpawnSystemBrowser.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// What the rest of the client hears when an address goes to the system's browser.
class SystemBrowserHandOverTest : public ::testing::Test {
 protected:
  SystemBrowserHandOverTest() {
    handOverWatch = app->notifications().observe(SpawnSystemBrowser::didHandOverNotification,
                                                 [this](const Notification&) { ++handOvers; });
  }

  // Opens `address` and waits for the end of the attempt.
  bool open(SpawnSystemBrowser& browser, const std::string& address) {
    bool ended = false, opened = false;
    browser.openUrl(address, [&](bool ok, const std::string&) { ended = true, opened = ok; });
    EXPECT_TRUE(app->loop().runUntil([&] { return ended; }, seconds(10)));
    app.runUntilIdle();
    return opened;
  }

  test::TestApp app;
  int handOvers = 0;
  Observation handOverWatch;
};

TEST_F(SystemBrowserHandOverTest, OnlyAnAddressTheBrowserWasStartedForIsHandedOver) {
  SpawnSystemBrowser browser(app.app(), "/bin/true");
  EXPECT_TRUE(open(browser, "https://m.qzv.example/tracking.html?postid=1"));
  EXPECT_EQ(handOvers, 1);
  EXPECT_FALSE(open(browser, "file:///etc/passwd"));
  EXPECT_EQ(handOvers, 1) << "a refused address";

  SpawnSystemBrowser missing(app.app(), "qzv-no-such-browser");
  EXPECT_FALSE(open(missing, "https://m.qzv.example/"));
  EXPECT_EQ(handOvers, 1) << "no browser to start";
}

}  // namespace
}  // namespace qzv
