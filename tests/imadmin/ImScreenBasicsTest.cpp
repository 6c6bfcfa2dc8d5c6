/*
 * Checks the small parts that the messaging screens are built from: the text view with its
 * placeholder, the table cell, the search display, the remark tile and the text formats. Views
 * that need touches or a layout are put on an opened page by place(), while the tile and the
 * formats are tested without one. Expected frames are exact numbers, so a changed margin or size
 * shows up here first.
 */
#include "imadmin/BaseTableViewCell.h"
#include "imadmin/EMRemarkImageView.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/EMTextView.h"
#include "imadmin/ImTexts.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ImScreenBasicsTest : public ScreenTest {
 protected:
  ImScreenBasicsTest() {
    // The page is open before any test body runs, so views are placed into a window that is
    // already shown.
    page = std::make_shared<ViewController>(screen.app());
    screen.open(page);
    screen.runUntilIdle();
  }
  template <class V>
  std::shared_ptr<V> place(std::shared_ptr<V> view, Rect frame) {
    // The frame is set before the layout pass, which then arranges the subviews for the final
    // size.
    view->setFrame(frame);
    page->view()->addSubview(view);
    screen.window().layoutIfNeeded();
    return view;
  }

  std::shared_ptr<ViewController> page;
};

TEST_F(ImScreenBasicsTest, TextViewShowsItsPlaceholderOnlyWhileNothingOfTheMembersIsInIt) {
  auto field = place(View::make<EMTextView>(), {10, 100, 300, 80});
  field->setId("note");
  field->setPlaceholderText("说点什么");
  const Color grey = EMTextView::defaultPlaceholderColor;
  // The steps run in order on the same field, each starting from the state the one before left.
  // text() is what the member wrote and rawText() what the view holds: with only the placeholder
  // showing, the first is "" and the second "说点什么".
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
    const char* raw;
    Color colour;
  } steps[] = {
      {"placeholder set", [] {}, "", "说点什么", grey},
      {"editing begins", [&] { screen.tap("#note"); }, "", "", Color::black()},
      {"a letter typed", [&] { screen.typeKeys("a"); }, "a", "a", Color::black()},
      {"editing ends", [&] { screen.window().endEditing(); }, "a", "a", Color::black()},
      {"everything deleted", [&] {
         // An empty field stays empty while it is edited, as the second step shows, so the
         // placeholder is expected back only once editing has ended.
         screen.tap("#note");
         screen.pressBackspace();
         screen.window().endEditing();
       }, "", "说点什么", grey},
      {"a second placeholder", [&] { field->setPlaceholderText("写点什么"); }, "", "写点什么", grey},
      {"the empty text set", [&] { field->setText(""); }, "", "写点什么", grey},
      {"a text set", [&] { field->setText("你好"); }, "你好", "你好", Color::black()},
  };
  for (const Step& step : steps) {
    // Names the step in a failure message, since all steps share the same three checks.
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(field->text(), step.text);
    EXPECT_EQ(field->rawText(), step.raw);
    EXPECT_EQ(field->textColor(), step.colour);
  }
}

class PressRecorder : public BaseTableCellDelegate {
 public:
  void cellImageViewLongPressAtIndexPath(IndexPath path) override { pressed.push_back(path); }
  std::vector<IndexPath> pressed;
};

// A report needs both a delegate and a path, so the parts are added one at a time with a press
// after each. The presses before the path is set must also leave nothing behind to be reported
// later.
TEST_F(ImScreenBasicsTest, ALongPressReportsItsRowOnceAndOnlyWithADelegateAndAPath) {
  auto cell = place(View::make<BaseTableViewCell>(screen.app(), TableCellStyle::standard, "ContactListCell"),
                    {0, 100, 320, 50});
  cell->setId("row");
  auto recorder = std::make_shared<PressRecorder>();
  screen.longPress("#row", 1.5);  // neither delegate nor path
  cell->setDelegate(recorder);
  screen.longPress("#row", 1.5);  // no path yet
  EXPECT_TRUE(recorder->pressed.empty());
  cell->setIndexPath(IndexPath{2, 3});
  screen.longPress("#row", 3);  // held twice as long as needed
  ASSERT_EQ(recorder->pressed.size(), 1u);
  EXPECT_EQ(recorder->pressed[0], (IndexPath{2, 3}));
  screen.longPress("#row", 0.2);  // too short
  EXPECT_EQ(recorder->pressed.size(), 1u);
}

TEST_F(ImScreenBasicsTest, RowPlacesPictureTextAndBottomLine) {
  auto cell = place(View::make<BaseTableViewCell>(screen.app(), TableCellStyle::standard, "ContactListCell"),
                    {0, 100, 320, 50});
  cell->textLabel().setText("alice");
  cell->layoutIfNeeded();
  // The picture is centred in the row: (50 - 34) / 2 = 8. The text starts at 10 + 34 + 10 = 54,
  // and the line takes the last point of the height, 50 - 1 = 49.
  EXPECT_EQ(cell->imageView().frame(), (Rect{10, 8, 34, 34}));
  EXPECT_EQ(cell->textLabel().frame().x, 54);
  EXPECT_EQ(cell->bottomLineView().frame(), (Rect{0, 49, 320, 1}));
}

TEST_F(ImScreenBasicsTest, SearchDisplayWithoutBlocksShowsBlankRowsThatCannotBeEdited) {
  auto bar = place(View::make<EMSearchBar>(), {0, 64, 320, 44});
  // Built on references to the bar and the page, both of which outlive this local.
  EMSearchDisplayController display(screen.app(), *bar, *page);
  display.resultsSource() = {std::string("a"), std::string("b")};
  TableView& results = display.searchResultsTableView();
  EXPECT_EQ(display.numberOfRows(results, 0), 2);
  auto cell = display.cellForRow(results, {0, 1});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "ContactListCell");
  // The row has "b" behind it, but without a block to fill the cell nothing is written into it.
  EXPECT_EQ(cell->textLabel().text(), "");
  EXPECT_EQ(display.heightForRow(results, {0, 1}), 50);
  EXPECT_FALSE(display.canEditRow(results, {0, 1}));
  // The style alone does not make a row editable; canEditRow refuses it above.
  EXPECT_EQ(display.editingStyle(results, {0, 1}), TableEditingStyle::remove);
}

TEST_F(ImScreenBasicsTest, RemarkTileLaysItsPictureAndCaptionByItsHeight) {
  EMRemarkImageView tile(Rect{0, 0, 60, 60});
  tile.setRemark("alice");
  // With a height of 60 the picture's side is 60 - 10 = 50, set 5 from the left and 10 from the
  // top. The caption starts a third of that side above 50, at about 33.33, which has no exact
  // binary value and so is compared with a tolerance.
  EXPECT_EQ(tile.imageView().frame(), (Rect{5, 10, 50, 50}));
  EXPECT_NEAR(tile.remarkLabel().frame().y, 50.0 - 50.0 / 3, 1e-9);
  EXPECT_EQ(tile.remarkLabel().text(), "alice");
}

TEST_F(ImScreenBasicsTest, FormatsTakeOutsideTextOnlyAsArguments) {
  // A name that looks like a format stays as typed.
  EXPECT_EQ(ImTexts::format(screen.app(), "friend.somebodyInvite", {"%@%d"}), "\u2068%@%d\u2069 邀请你成为好友");
  // A count goes in bare, without the isolates that a text argument gets.
  EXPECT_EQ(ImTexts::formatCount(screen.app(), "doneWithCount", 3), "确定(3)");
  // An unknown key comes back as itself instead of failing.
  EXPECT_EQ(ImTexts::text(screen.app(), "no.such.key"), "no.such.key");
}

}  // namespace
}  // namespace qzv::test
