// The calling-code picker: the sections and index of the server's list, and
// the choice handed back through the settings.
#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/PrefixCell_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/table/TableIndexBar.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Label.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

Json record(int id, const char* letter, const char* name, const char* code) {
  return {
      {"pre_id", id}, {"first_letter", letter}, {"area", {{"area_id", "9"}, {"area_name", name}}}, {"area_code", code}};
}

class PrefixPickerTest : public AccountScreens {
 protected:
  // The list reply must be in place before the push, because opening the board is what requests
  // it.
  PrefixBoard_iPhone* openPicker(const Json& records) {
    open<PageBelow>();
    server.answerJson("qzv.mobile.prefix.get", success({{"result", 1}, {"mobilePrefixArray", records}}));
    return push<PrefixBoard_iPhone>();
  }
  // The board's list shows the whole picker in its cell 0, and the table with the sections sits
  // inside that cell. Gives null when the board has no list or that cell is of another type.
  PrefixCell_iPhone* cell(PrefixBoard_iPhone& board) {
    return board.prefixList() ? dynamic_cast<PrefixCell_iPhone*>(board.prefixList()->cellAt(0)) : nullptr;
  }
  static std::vector<std::string> letters(const PrefixCell_iPhone& cell) {
    std::vector<std::string> titles;
    for (const Json& section : cell.arrayDatas()) titles.push_back(textAt(section, "indexTitle"));
    return titles;
  }
};

TEST_F(PrefixPickerTest, RunsOfOneLetterBecomeSectionsInTheServersOrder) {
  struct Case {
    const char* what;
    Json records;
    std::vector<std::string> sections;
    std::vector<std::size_t> rows;
  };
  const Json a1 = record(1, "A", "阿根廷", "54"), a2 = record(2, "A", "澳大利亚", "61"),
             b = record(3, "B", "巴西", "55");
  // Only neighbouring records with the same letter share a section. A A B gives A with two rows
  // and B with one; A B A gives three sections of one row, because the returning A opens a new
  // section instead of joining the first.
  for (const Case& c : {Case{"A A B", Json::array({a1, a2, b}), {"A", "B"}, {2, 1}},
                        Case{"A B A", Json::array({a1, b, a2}), {"A", "B", "A"}, {1, 1, 1}},
                        Case{"one", Json::array({b}), {"B"}, {1}}, Case{"none", Json::array(), {}, {}}}) {
    SCOPED_TRACE(c.what);
    auto made = TemplateCell::make<PrefixCell_iPhone>(app());
    // Another list is set first, so that anything left from it shows: in the empty case a
    // remaining Z section would break the expected zero sections.
    made->setData(Json::array({record(9, "Z", "中国", "86")}));
    made->setData(c.records);
    EXPECT_EQ(letters(*made), c.sections);
    EXPECT_EQ(made->keys(), c.sections);
    ASSERT_EQ(made->arrayDatas().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(made->arrayDatas()[i]["data"].size(), c.rows[i]);
    }
    EXPECT_EQ(made->tableView().numberOfSections(), static_cast<int>(c.sections.size()));
  }
}

TEST_F(PrefixPickerTest, ARowShowsTheCountryWithItsCodeAndTheIndexListsTheLetters) {
  // Z is sent before X on purpose: sorting by letter would move the record with code 852 from
  // section 1 to section 0 and reverse the index titles.
  auto* board = openPicker(Json::array({record(1, "Z", "中国", "86"), record(7, "X", "香港", "852")}));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->navigationItem().title(), "国家区号");
  EXPECT_FALSE(loading());
  PrefixCell_iPhone* picker = cell(*board);
  ASSERT_NE(picker, nullptr);
  TableView& table = picker->tableView();
  screen.window().layoutIfNeeded();
  ASSERT_EQ(table.numberOfSections(), 2);
  TableViewCell* row = table.cellForRow({1, 0});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel().text(), "香港(852)");
  ASSERT_NE(table.indexBar(), nullptr);
  EXPECT_EQ(table.indexBar()->titles(), (std::vector<std::string>{"Z", "X"}));
}

TEST_F(PrefixPickerTest, TappingARowHandsTheChoiceBackAndPops) {
  // Starts with another choice, so the 7 expected at the end proves that the tap wrote it. Section
  // 1, row 0 is the record with id 7, and its row text is what countryTitle receives.
  settings().set("regPid", Json(1));
  auto* board = openPicker(Json::array({record(1, "Z", "中国", "86"), record(7, "X", "香港", "852")}));
  ASSERT_NE(board, nullptr);
  TableView& table = cell(*board)->tableView();
  // The tap goes to the centre of the row's frame in the window, so the layout has to be done
  // before that frame is read.
  screen.window().layoutIfNeeded();
  TableViewCell* row = table.cellForRow({1, 0});
  ASSERT_NE(row, nullptr);
  screen.tapAt(row->frameInWindow().center());
  settle();
  EXPECT_NE(top<PageBelow>(), nullptr);
  EXPECT_EQ(settings().value("regPid"), Json(7));
  EXPECT_EQ(settings().text("countryTitle"), "香港(852)");
}

TEST_F(PrefixPickerTest, BackWithoutAChoiceWritesNothing) {
  // The earlier choice is not in the list the server sends, so writing a default from that list,
  // or clearing the settings on the way back, would change these values.
  settings().set("regPid", Json(7));
  settings().set("countryTitle", Json("香港(852)"));
  openPicker(Json::array({record(1, "Z", "中国", "86")}));
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_NE(top<PageBelow>(), nullptr);
  EXPECT_EQ(settings().value("regPid"), Json(7));
  EXPECT_EQ(settings().text("countryTitle"), "香港(852)");
}

TEST_F(PrefixPickerTest, AFailedListRequestTakesTheLoadingTipDown) {
  open<PageBelow>();
  server.answer("qzv.mobile.prefix.get", FakeReply::withStatus(500, ""));
  push<PrefixBoard_iPhone>();
  // The failure message is up first; only after two more seconds must no loading state be left.
  EXPECT_EQ(tip(), "网络错误！");
  screen.advance(2);
  EXPECT_FALSE(loading());
}

}  // namespace
}  // namespace qzv::test
