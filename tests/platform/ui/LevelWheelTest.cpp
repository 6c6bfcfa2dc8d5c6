#include "platform/ui/wheel/LevelWheel.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qzv::test {
namespace {

Json entries(std::initializer_list<std::pair<const char*, const char*>> items) {
  Json list = Json::array();
  for (const auto& [id, name] : items) list.push_back({{"id", id}, {"name", name}});
  return list;
}

// A three-level wheel whose asks the test records and answers by hand.
class LevelWheelTest : public ::testing::Test {
 protected:
  LevelWheelTest() { screen.open<ProbeBoard>("InputProbe_iPhone", journal); }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::vector<std::string> asked;
  LevelWheel wheel{screen.app(), {.levels = 3, .idKey = "id", .nameKey = "name"},
                   [this](int level, const Json& parent) {
                     asked.push_back(std::to_string(level) + ":" + (parent.is_null() ? "" : parent.get<std::string>()));
                   }};
};

TEST_F(LevelWheelTest, EachLevelTakesOnlyTheListOfTheParentItWaitsFor) {
  wheel.matchStored({std::nullopt, 7, std::nullopt});
  wheel.start();
  EXPECT_EQ(asked, (std::vector<std::string>{"0:"}));
  EXPECT_TRUE(wheel.isLoading());
  EXPECT_FALSE(wheel.arrived(1, Json("a"), entries({{"x", "X"}}))) << "nobody asked for level 1 yet";

  ASSERT_TRUE(wheel.arrived(0, Json(), entries({{"a", "A"}, {"b", "B"}})));
  EXPECT_EQ(asked.back(), "1:a");
  // Two entries carry the stored id: the last one is chosen.
  ASSERT_TRUE(wheel.arrived(1, Json("a"), entries({{"7", "first"}, {"8", "other"}, {"7", "second"}})));
  EXPECT_EQ(wheel.selectedRow(1), 2);
  EXPECT_EQ(asked.back(), "2:7");

  // The member turns level 0 while level 2 is on its way: both answers of the old chain are dropped.
  wheel.show({});
  screen.advance(0.3);
  ASSERT_TRUE(screen.spinWheel(0, 1));
  EXPECT_EQ(asked.back(), "1:b");
  EXPECT_FALSE(wheel.arrived(2, Json("7"), entries({{"z", "Z"}})));
  wheel.failed(1, Json("a"));
  EXPECT_EQ(wheel.entries(1).size(), 3u) << "a failure of the old chain changes nothing";
  EXPECT_TRUE(wheel.isLoading());

  // A later list of a level starts on row 0; an empty one empties the levels below.
  ASSERT_TRUE(wheel.arrived(1, Json("b"), entries({{"9", "nine"}, {"7", "seven"}})));
  EXPECT_EQ(wheel.selectedRow(1), 0);
  ASSERT_TRUE(wheel.arrived(2, Json("9"), Json::array()));
  EXPECT_FALSE(wheel.isLoading());
  EXPECT_EQ(wheel.firstEmptyLevel(), 2);
  EXPECT_EQ(wheel.chosen(2), nullptr);
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"B", "nine", ""}));

  // A failed list of the chain empties its level and those below.
  ASSERT_TRUE(screen.spinWheel(1, 1));
  wheel.failed(2, Json("7"));
  EXPECT_FALSE(wheel.isLoading());
  EXPECT_EQ(wheel.firstEmptyLevel(), 2);
  wheel.close(false);
  EXPECT_EQ(screen.wheel(), nullptr);
}

}  // namespace
}  // namespace qzv::test
