/*
 * Checks that the banner inserts a nickname literally, even one with format specifiers, uses a
 * sentence without a name when it is empty, and keeps the given frame.
 */
#include "platform/ui/tips/MyLabel.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(MyLabelTest, TheBannerNamesThePeerWhateverTheNicknameHolds) {
  struct Case {
    const char* nick;
    const char* text;
  } cases[] = {
      {"小明", "你已被小明拉黑，你发的消息对方无法收到"},
      {"", "你已被拉黑，你发的消息对方无法收到"},
      {"%@%d%s", "你已被%@%d%s拉黑，你发的消息对方无法收到"},
      {"😊 Tom", "你已被😊 Tom拉黑，你发的消息对方无法收到"},
  };
  for (const Case& c : cases) {
    auto banner = MyLabel::make({0, 228, 320, 20}, c.nick);
    EXPECT_EQ(banner->text(), c.text) << c.nick;
    EXPECT_EQ(banner->frame(), (Rect{0, 228, 320, 20}));
  }
}

}  // namespace
}  // namespace qzv
