/*
 * Checks that EditMenuBar shows the shared EditMenu's items beside a row and that a tap takes them
 * away again. The fixture gives the menu two items whose actions append their titles to a list, so
 * a test can tell a tap that ran an item from one that only hid the menu.
 */
#include "platform/device/EditMenu.h"
#include "platform/ui/dialog/EditMenuBar.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class EditMenuBarTest : public ::testing::Test {
 protected:
  EditMenuBarTest() {
    screen.open<ProbeBoard>("Empty_iPhone", journal);
    menu().setItems({{"复制", [this] { chosen.push_back("复制"); }}, {"删除", [this] { chosen.push_back("删除"); }}});
  }
  EditMenu& menu() { return screen.app().shared<EditMenu>(); }

  ScreenHarness screen;
  Journal journal = makeJournal();
  std::vector<std::string> chosen;
};

TEST_F(EditMenuBarTest, TheMenuShowsOverTheRowAndATapOnAnItemRunsIt) {
  auto bar = EditMenuBar::show(screen.app(), {0, 300, 320, 60});
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(menu().isVisible());
  EXPECT_LE(bar->barFrame().maxY(), 300) << "above the row";
  EXPECT_TRUE(screen.tap("#editMenu-删除"));
  EXPECT_EQ(chosen, std::vector<std::string>{"删除"});
  EXPECT_FALSE(menu().isVisible());
  EXPECT_EQ(screen.find("#editMenu"), nullptr);
}

TEST_F(EditMenuBarTest, NearTheTopItGoesBelowAndATapElsewhereOnlyHidesIt) {
  // This row covers y 10 to 50, which leaves too little room above it, so the bar has to start at
  // 50 or lower.
  auto bar = EditMenuBar::show(screen.app(), {0, 10, 320, 40});
  EXPECT_GE(bar->barFrame().y, 50);
  screen.tapAt({160, 400});
  EXPECT_TRUE(chosen.empty());
  EXPECT_FALSE(menu().isVisible());
  // With no items show returns null, so a caller has to check the result.
  menu().setItems({});
  EXPECT_EQ(EditMenuBar::show(screen.app(), {0, 300, 320, 60}), nullptr) << "nothing to offer";
}

}  // namespace
}  // namespace qzv::test
