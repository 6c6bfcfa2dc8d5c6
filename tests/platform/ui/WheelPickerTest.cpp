/*
 * Checks the wheel picker and the panel that carries it, in both list and date mode. Most tests
 * show a wheel through the fixture, fill it and turn it by simulated touches, then compare the
 * visible titles, the selected rows and what the handlers heard. Turning by hand runs a handler
 * while selecting in code does not. In date mode the wheels depend on each other, because the year
 * and month decide which rows the later wheels offer.
 */
#include "platform/ui/wheel/WheelPanel.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qzv::test {
namespace {

using namespace std::chrono;

// Gives midnight UTC at the start of the day. The chrono types are spelled out in full because the
// parameters hide their short names.
TimePoint gmt(int year, unsigned month, unsigned day) {
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

class WheelPickerTest : public ::testing::Test {
 protected:
  WheelPickerTest() { screen.open<ProbeBoard>("InputProbe_iPhone", journal); }

  // A wheel shown in a bottom panel, as the address and option boards do.
  WheelPicker& showWheel() {
    auto wheel = View::make<WheelPicker>(screen.app());
    // The panel is kept in the fixture, so the wheel it carries outlives this function and the
    // returned reference stays valid.
    panel = WheelPanel::make(screen.app(), wheel, 40);
    panel->show();
    // Lets the slide finish, so that touches are aimed at the wheel's final place.
    screen.advance(WheelPanel::showSeconds);
    return *wheel;
  }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<WheelPanel> panel;
};

TEST_F(WheelPickerTest, AFingerTurnsAListWheelAndTheBoardHearsTheRow) {
  WheelPicker& wheel = showWheel();
  wheel.setLists({{"北京", "上海", "广东"}, {"东城区", "西城区", "朝阳区", "海淀区"}});
  std::vector<std::pair<int, int>> selections;
  // Handlers receive the row first and the component second, while spinWheel takes the component
  // first: spinWheel(1, 3) is heard as {3, 1}.
  wheel.setSelectHandler([&](WheelPicker&, int row, int component) { selections.push_back({row, component}); });
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"北京", "东城区"}));

  EXPECT_TRUE(screen.spinWheel(1, 3));
  EXPECT_TRUE(screen.spinWheel(0, 2));
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"广东", "海淀区"}));
  EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{3, 1}, {2, 0}}));

  // The first list has three rows, so index 2 is the last and row 9 cannot be reached.
  EXPECT_FALSE(screen.spinWheel(0, 9)) << "a wheel stops at its last row";
  EXPECT_EQ(wheel.selectedRow(0), 2);
}

TEST_F(WheelPickerTest, TallerRowsTurnByTheirOwnHeight) {
  WheelPicker& wheel = showWheel();
  wheel.setLists({{"0", "1", "2", "3", "4"}});
  wheel.setRowHeight(60);
  Rect area = wheel.frameInWindow();
  Point centre{area.x + area.width / 2, area.y + area.height / 2};
  screen.drag(centre, {centre.x, centre.y - 120});
  EXPECT_EQ(wheel.selectedRow(0), 2) << "120 points are two rows of 60, not three of 36";
  // 36 / 60 = 0.6 of a row, which rounds to one. Dragging down goes back, from row 2 to row 1.
  screen.drag(centre, {centre.x, centre.y + 36});
  EXPECT_EQ(wheel.selectedRow(0), 1) << "36 points round to one row of 60";
  EXPECT_EQ(screen.frame("#wheel0").height, area.height);
}

TEST_F(WheelPickerTest, SelectingInCodeRunsNoHandlerAndReloadKeepsSelectionsInRange) {
  WheelPicker& wheel = showWheel();
  // The source reads its row count through this shared value, so the data can shrink underneath
  // the wheel. The wheel notices only when it is reloaded.
  auto rows = std::make_shared<int>(5);
  int heard = 0;
  wheel.setSource({[] { return 1; }, [rows](int) { return *rows; }, [](int row, int) { return std::to_string(row); }, {}});
  wheel.setSelectHandler([&](WheelPicker&, int, int) { ++heard; });
  wheel.selectRow(4, 0, true);
  EXPECT_EQ(heard, 0);
  *rows = 2;
  wheel.reloadAllComponents();
  // Row 4 no longer exists among two rows, so the selection moves to the last one, index 1.
  EXPECT_EQ(wheel.selectedRow(0), 1);
  *rows = 0;
  wheel.reloadComponent(0);
  // With no rows left there is nothing to select, which is reported as -1.
  EXPECT_EQ(wheel.selectedRow(0), -1);
}

TEST_F(WheelPickerTest, TheDateWheelsAreInTheirLocaleAndZoneAndKeepTheDayInItsMonth) {
  WheelPicker& wheel = showWheel();
  wheel.setDateMode("zh_TW", "GMT");
  wheel.setDate(gmt(1990, 1, 31) + hours(23));
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"1990年", "1月", "31日"}));
  EXPECT_EQ(wheel.date(), gmt(1990, 1, 31)) << "the start of the day in GMT";

  int changes = 0;
  wheel.setValueChangedHandler([&](WheelPicker&) { ++changes; });
  // Turns the month to February. 1990 is no leap year, so day 31 becomes 28, and the handler still
  // runs only once for the two changes.
  screen.spinWheel(1, 1);
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"1990年", "2月", "28日"}));
  EXPECT_EQ(wheel.date(), gmt(1990, 2, 28));
  EXPECT_EQ(changes, 1);
}

TEST_F(WheelPickerTest, ALatestDateEndsTheWheelsAtItsDay) {
  WheelPicker& wheel = showWheel();
  wheel.setDateMode("zh_TW", "GMT");
  wheel.setDate(gmt(2019, 12, 31));
  // Late on 15 June in GMT: the day is still the 15th there.
  wheel.setLatestDate(gmt(2020, 6, 15) + hours(23));
  // The date lies before the limit, so setting the limit leaves it alone.
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2019年", "12月", "31日"}));

  // Turning to the latest year pulls month and day back to the latest day.
  const int latestYearRow = wheel.selectedRow(0) + 1;
  // In 2020 the limit allows nothing after 15 June, so 31 December is pulled back to that day.
  EXPECT_TRUE(screen.spinWheel(0, latestYearRow));
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2020年", "6月", "15日"}));
  EXPECT_EQ(wheel.date(), gmt(2020, 6, 15));
  EXPECT_FALSE(screen.spinWheel(0, latestYearRow + 1)) << "no year after the latest";
  // The last permitted year offers January to June, and June offers 15 days.
  EXPECT_EQ(wheel.numberOfRows(1), 6);
  EXPECT_EQ(wheel.numberOfRows(2), 15);

  // An earlier month of that year has all its days; a later date set in code stops at the latest.
  EXPECT_TRUE(screen.spinWheel(1, 4));
  // Row 4 is May, which lies wholly before the limit and has all 31 days.
  EXPECT_EQ(wheel.numberOfRows(2), 31);
  wheel.setDate(gmt(2024, 2, 1));
  EXPECT_EQ(wheel.date(), gmt(2020, 6, 15));
  // Without a limit 2020 has its twelve months again.
  wheel.setLatestDate(std::nullopt);
  EXPECT_EQ(wheel.numberOfRows(1), 12);
}

TEST_F(WheelPickerTest, ThePanelsDoneButtonAnswersAndClosingSlidesItOutThenRemovesIt) {
  WheelPicker& wheel = showWheel();
  wheel.setLists({{"1", "2", "3"}});
  std::string done;
  panel->setDoneHandler([&](WheelPanel& p) { done = p.wheel().titleOf(p.wheel().selectedRow(0), 0); });
  screen.spinWheel(0, 1);
  // The toolbar sits right above the wheel at the bottom of a screen 568 points high. 40 is the
  // number given to make in the fixture.
  EXPECT_EQ(screen.frame("#wheelToolbar").y, 568 - 40 - WheelPanel::wheelHeight);
  EXPECT_TRUE(screen.tap("#wheelDone"));
  EXPECT_EQ(done, "2");

  panel->close();
  screen.advance(0.55);  // 0.1 s of delay and most of the 0.5 s slide
  EXPECT_NE(screen.wheel(), nullptr);
  // Reaches 0.1 + 0.5 = 0.6 seconds in all, when the slide is over and the wheel leaves the
  // screen.
  screen.advance(0.05);
  EXPECT_EQ(screen.wheel(), nullptr);
}

}  // namespace
}  // namespace qzv::test
