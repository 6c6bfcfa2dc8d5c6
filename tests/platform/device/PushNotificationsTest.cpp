/*
 * Drives LocalPushNotifications through a TestApp whose loop and clock are moved by hand. The
 * order is the same throughout: handlers are set first, then the registration or schedule call is
 * made, and the loop runs before the outcome is looked at. The token tests turn on one piece of
 * state on disk, the 32-byte Library/DeviceToken file in the app's data folder, which outlives the
 * push object and an app restart. The local notification test advances time instead and compares
 * what fired with the scheduled and delivered lists.
 */
#include "platform/device/LocalPushNotifications.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <regex>

namespace qzv {
namespace {

// Returns the hex token, or an empty string when none was reported. The handlers capture `token`
// by reference, so the loop has to go idle before this function returns. The failure text is
// copied out only for callers that pass `error`.
std::string registerAndGetToken(test::TestApp& app, std::string* error = nullptr) {
  LocalPushNotifications push(app.app());
  std::string token;
  push.setHandlers({[&](const std::string& hex) { token = hex; },
                    [&](const std::string& why) {
                      if (error) *error = why;
                    },
                    nullptr, nullptr});
  push.registerUserNotificationSettings(notificationBadge | notificationSound | notificationAlert);
  push.registerForRemoteNotifications();
  app.runUntilIdle();
  // Checked on every call, so a registration that fails to get a token must still have recorded
  // its three types.
  EXPECT_EQ(push.registeredTypes(), notificationBadge | notificationSound | notificationAlert);
  return token;
}

TEST(PushNotificationsTest, TheDeviceTokenIsMadeOncePerDataFolderAndReportedAsHex) {
  test::TestApp app;
  std::string first = registerAndGetToken(app);
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{64}"))) << first;
  // 32 bytes at two hex digits each give the 64 characters matched above.
  EXPECT_EQ(std::filesystem::file_size(app.dataDir() / "Library" / "DeviceToken"), 32u);
  // After the restart a new push object has to find the first token again, while `other`, with a
  // data folder of its own, must get a different one.
  app.restart();
  EXPECT_EQ(registerAndGetToken(app), first);
  test::TestApp other;
  EXPECT_NE(registerAndGetToken(other), first);
  EXPECT_EQ(app->log().text().find(first), std::string::npos);
}

TEST(PushNotificationsTest, ADamagedTokenFileIsReplacedAndAnUnwritableOneFailsTheRegistration) {
  test::TestApp app;
  // Five bytes cannot be a 32-byte token, so the file is replaced and a full token is reported,
  // with no failure.
  test::MediaFixtures::writeText(app.dataDir() / "Library" / "DeviceToken", "short");
  EXPECT_EQ(registerAndGetToken(app).size(), 64u);

  std::filesystem::remove(app.dataDir() / "Library" / "DeviceToken");
  // A folder now sits where the token file belongs. The child keeps it non-empty, so neither a
  // plain remove nor a rename over it can clear the way.
  std::filesystem::create_directories(app.dataDir() / "Library" / "DeviceToken" / "blocked");
  std::string error;
  EXPECT_EQ(registerAndGetToken(app, &error), "");
  EXPECT_NE(error.find("cannot keep the device token"), std::string::npos) << error;
}

TEST(PushNotificationsTest, AHeldTokenIsHandedOverAtOnceAndKeptWhenWritesAreReleased) {
  test::TestApp app;
  const std::filesystem::path file = app.dataDir() / "Library" / "DeviceToken";
  LocalPushNotifications push(app.app());
  std::vector<std::string> tokens;
  push.setHandlers({[&](const std::string& hex) { tokens.push_back(hex); }, nullptr, nullptr, nullptr});
  push.holdWrites(true);
  push.registerForRemoteNotifications();
  // Both calls come while writes are held, so the second has no file to read the token from and
  // must reuse the one in memory.
  push.registerForRemoteNotifications();
  app.runUntilIdle();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], tokens[1]) << "a second registration made another token";
  EXPECT_FALSE(std::filesystem::exists(file)) << "the held token was written";
  // Releasing the hold writes the token within the call: the file is checked without another turn
  // of the loop.
  push.holdWrites(false);
  ASSERT_EQ(std::filesystem::file_size(file), 32u);
  app.restart();
  EXPECT_EQ(registerAndGetToken(app), tokens[0]);
}

TEST(PushNotificationsTest, AKeptTokenIsNotWrittenAgainWhenWritesAreReleased) {
  test::TestApp app;
  const std::string first = registerAndGetToken(app);
  const std::filesystem::path file = app.dataDir() / "Library" / "DeviceToken";
  const auto written = std::filesystem::last_write_time(file);
  // Moving the time back an hour makes a rewrite visible. Otherwise a second write could fall
  // within the resolution of the file clock and look like no write.
  std::filesystem::last_write_time(file, written - std::chrono::hours(1));
  LocalPushNotifications push(app.app());
  std::string token;
  push.setHandlers({[&](const std::string& hex) { token = hex; }, nullptr, nullptr, nullptr});
  push.holdWrites(true);
  push.registerForRemoteNotifications();
  app.runUntilIdle();
  push.holdWrites(false);
  EXPECT_EQ(token, first);
  EXPECT_EQ(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
}

TEST(PushNotificationsTest, LocalNotificationsFireOnTheLoopAtTheirDate) {
  test::TestApp app;
  LocalPushNotifications push(app.app());
  std::vector<std::string> fired;
  push.setHandlers({nullptr, nullptr, nullptr, [&](const LocalNotification& n) { fired.push_back(n.alertBody); }});
  // Dates are relative to the app's own clock, so at(-1) is already due when it is scheduled.
  auto at = [&](double s) { return app->now() + std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)); };
  push.scheduleLocalNotification({at(5), "", LocalNotification::defaultSound, "打开", "later", nullptr});
  push.scheduleLocalNotification({at(-1), "", LocalNotification::defaultSound, "打开", "小明:你好", nullptr});
  push.scheduleLocalNotification({at(2), "", "", "打开", "soon", nullptr});
  // Scheduling alone fires nothing, not even the overdue one. The list leads with the earliest
  // date, so the second one added is at the front.
  ASSERT_EQ(push.scheduledLocalNotifications().size(), 3u);
  EXPECT_EQ(push.scheduledLocalNotifications().front().alertBody, "小明:你好");

  app.runUntilIdle();
  EXPECT_EQ(fired, std::vector<std::string>{"小明:你好"});
  // 1.9 seconds stop just short of the date at 2; the next 0.1 reaches it, so a notification fires
  // at its date and not only after it.
  app.advance(1.9);
  EXPECT_EQ(fired.size(), 1u);
  app.advance(0.1);
  EXPECT_EQ(fired.back(), "soon");
  ASSERT_EQ(push.scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(push.deliveredLocalNotifications().size(), 2u);
  EXPECT_EQ(push.deliveredLocalNotifications()[0].alertAction, "打开");

  // Only the notification due at 5 seconds is left. Ten more seconds pass that date, and the count
  // stays at 2.
  push.cancelAllLocalNotifications();
  app.advance(10);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_TRUE(push.scheduledLocalNotifications().empty());
}

TEST(PushNotificationsTest, TheBadgeNumberIsKept) {
  test::TestApp app;
  LocalPushNotifications push(app.app());
  push.setApplicationIconBadgeNumber(3);
  push.setApplicationIconBadgeNumber(0);
  EXPECT_EQ(push.applicationIconBadgeNumber(), 0);
}

}  // namespace
}  // namespace qzv
