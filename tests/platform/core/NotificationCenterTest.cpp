#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(NotificationCenterTest, DeliversByNameWithObjectAndUserInfo) {
  NotificationCenter center;
  int board = 0, other = 0;
  std::vector<std::string> seen;
  center.observe(&board, "loginStateChange", [&](const Notification& n) {
    seen.push_back(n.objectIsTrue() ? "yes" : (n.hasObject() ? "no" : "none"));
  });
  center.observe(&other, "changeMesageNumber", [&](const Notification& n) { seen.push_back(textAt(n.userInfo, "num")); });
  center.post("loginStateChange", true);
  center.post("loginStateChange", false);
  center.post("loginStateChange");
  center.post("changeMesageNumber", {}, Json{{"num", 120}});
  center.post("unobserved");
  EXPECT_EQ(seen, (std::vector<std::string>{"yes", "no", "none", "120"}));
}

TEST(NotificationCenterTest, AHandlerRemovedDuringAPostIsNotCalled) {
  NotificationCenter center;
  int first = 0, second = 0;
  int secondCalls = 0;
  center.observe(&first, "n", [&](const Notification&) { center.remove(&second); });
  center.observe(&second, "n", [&](const Notification&) { ++secondCalls; });
  center.post("n");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(center.observerCount("n"), 1u);
  center.remove(&first, "n");
  EXPECT_EQ(center.observerCount("n"), 0u);
}

}  // namespace
}  // namespace qzv
