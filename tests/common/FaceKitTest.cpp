/*
 * Exercises the face keyboard in two halves: the grid that lays out face, delete and send buttons,
 * and the bar that edits a text with those faces. HeardGrid and PlainFaceBar override the hooks of
 * the real classes and record what reaches them, so the tests read results from plain fields. The
 * grid tests call layOut themselves before they look at buttons. The bar tests need a
 * ScreenHarness, since a bar takes an application and observes its keyboard notifications.
 */
#include "common/FaceBar.h"
#include "common/FaceGrid.h"
#include "platform/core/Utf16.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/view/Button.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

// A grid that writes down what its buttons told it.
class HeardGrid : public FaceGrid {
 public:
  using FaceGrid::FaceGrid;
  // Holds one entry per hook call, in the order of the calls.
  std::vector<std::string> heard;

 protected:
  void faceTapped(const std::string& face) override { heard.push_back("face " + face); }
  void deleteTapped() override { heard.push_back("delete"); }
  void sendTapped() override { heard.push_back("send"); }
};

// `count` faces, each one code point of two UTF-16 units.
std::vector<std::string> faces(int count) {
  std::vector<std::string> made;
  // The pair D83D, DE00 + i is the code point U+1F600 + i, so each face takes four bytes in UTF-8.
  // A deletion by byte or by UTF-16 unit would leave a broken rest.
  for (int i = 0; i < count; ++i) made.push_back(fromUtf16(std::u16string{char16_t(0xD83D), char16_t(0xDE00 + i)}));
  return made;
}

// Looks at direct subviews only, in their order. The pointers do not own the buttons and another
// layOut replaces them, so collect them again after each layout.
std::vector<Button*> buttons(const View& grid) {
  std::vector<Button*> found;
  for (const auto& child : grid.subviews())
    if (auto* button = dynamic_cast<Button*>(child.get())) found.push_back(button);
  return found;
}

TEST(FaceGridKindTest, FacesNeverTakeTheCellsOfTheDeleteAndSendButtons) {
  struct Case {
    const char* sendTitle;
    int faceCount;
    std::size_t shownFaces;
  };
  // Cells of 40 by 32 give 8 columns and 5 rows, 40 cells in all. The delete button takes one,
  // which leaves 39 faces, and the send button costs two more, which leaves 37. With 35 faces
  // there is room either way; with 45 the surplus is not shown.
  for (const Case& c : {Case{"", 35, 35}, Case{"发送", 35, 35}, Case{"", 45, 39}, Case{"发送", 45, 37}}) {
    const bool sends = *c.sendTitle != '\0';
    auto grid = View::make<HeardGrid>(Rect{0, 0, 320, 160}, faces(c.faceCount), c.sendTitle);
    grid->layOut();
    const View* erase = grid->viewWithTag(FaceGrid::deleteTag);
    ASSERT_NE(erase, nullptr);
    // Column 7 starts at 7 * 40 = 280 and row 4 at 4 * 32 = 128.
    EXPECT_EQ(erase->frame(), (Rect{280, 128, 40, 32})) << "the last cell";
    const View* send = nullptr;
    std::size_t shown = 0;
    for (Button* button : buttons(*grid)) {
      if (button->id() == "faceSend") send = button;
      if (button == erase || button->id() == "faceSend") continue;
      EXPECT_EQ(button->id(), "face" + std::to_string(button->tag()));
      ++shown;
    }
    EXPECT_EQ(send != nullptr, sends) << c.faceCount;
    EXPECT_EQ(shown, c.shownFaces) << c.faceCount << " faces, send " << sends;
    for (Button* button : buttons(*grid)) {
      if (button == erase || button == send) continue;
      EXPECT_FALSE(button->frame().intersects(erase->frame())) << button->id();
      if (send) EXPECT_FALSE(button->frame().intersects(send->frame())) << button->id();
    }
  }
}

TEST(FaceGridKindTest, ALayoutAgainReplacesTheButtonsInTheNewFrame) {
  auto grid = View::make<HeardGrid>(Rect{0, 0, 320, 160}, faces(35), "发送");
  grid->layOut();
  const std::size_t once = grid->subviews().size();
  // Half the size gives cells of 20 by 16, so the delete button moves to 7 * 20 = 140 and 4 * 16 =
  // 64.
  grid->setFrame(Rect{0, 0, 160, 80});
  grid->layOut();
  EXPECT_EQ(grid->subviews().size(), once) << "no button twice";
  std::set<std::string> ids;
  // insert reports false for an id already seen, so a button left over from the first layout would
  // show here.
  for (Button* button : buttons(*grid)) EXPECT_TRUE(ids.insert(button->id()).second) << button->id();
  EXPECT_EQ(grid->viewWithTag(FaceGrid::deleteTag)->frame(), (Rect{140, 64, 20, 16}));
}

TEST(FaceGridKindTest, EachButtonCallsItsHook) {
  const std::vector<std::string> all = faces(35);
  auto grid = View::make<HeardGrid>(Rect{0, 0, 320, 160}, all, "发送");
  grid->layOut();
  for (Button* button : buttons(*grid))
    if (button->tag() == 16 || button->tag() == FaceGrid::deleteTag || button->id() == "faceSend")
      button->sendActions(ControlEvent::touchUpInside);
  // Tag 16 is the zero-based index of the face. Both lists are sorted because the order of the
  // buttons among the subviews is not what is tested.
  std::vector<std::string> expected{"delete", "send", "face " + all[16]};
  std::sort(grid->heard.begin(), grid->heard.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(grid->heard, expected);
  EXPECT_TRUE(grid->isFace(all[34]));
  EXPECT_FALSE(grid->isFace("a"));
}

// A bar over a plain text with a grid of its own, which writes down its edits and keyboard frames.
class PlainFaceBar : public FaceBar {
 public:
  // Without a grid, faceGrid() returns null, the state of a bar whose grid is not there yet. The
  // keyboard handler captures this, so it must not outlive the bar; the last test checks that the
  // observation ends with it.
  PlainFaceBar(Application& app, bool withGrid) : FaceBar(app) {
    if (withGrid) grid = View::make<FaceGrid>(Rect{0, 0, 320, 160}, faces(3));
    observeKeyboard(KeyboardMonitor::willShowNotification, [this](const KeyboardInfo& info) { heights.push_back(info.height()); });
  }
  std::string text;
  int edits = 0;
  std::vector<Points> heights;
  std::shared_ptr<FaceGrid> grid;
  using FaceBar::addFace;
  using FaceBar::deleteFace;

 protected:
  std::string inputText() const override { return text; }
  void setInputText(const std::string& now) override { text = now; }
  const FaceGrid* faceGrid() const override { return grid.get(); }
  void textEdited() override { ++edits; }
};

class FaceBarTest : public ::testing::Test {
 protected:
  ScreenHarness screen{{uiTestTemplates()}};
};

TEST_F(FaceBarTest, TheEditsAddAFaceAndTakeAWholeFaceOrCharacterAway) {
  const std::vector<std::string> own = faces(3);
  const std::string outside = "\xF0\x9F\x8E\x85";  // a keyboard emoji, no face of the grid
  struct Case {
    bool withGrid;
    std::string before;
    std::string after;
  };
  // One deletion takes a whole character: a face of the grid, an emoji unknown to it, or a plain
  // letter. That holds without a grid as well.
  for (const Case& c : {Case{true, "你好" + own[1], "你好"}, Case{true, "ab" + outside, "ab"}, Case{true, "ab", "a"},
                        Case{true, "", ""}, Case{false, "x" + own[1], "x"}, Case{false, "中文", "中"}}) {
    auto bar = View::make<PlainFaceBar>(screen.app(), c.withGrid);
    bar->text = c.before;
    bar->deleteFace();
    EXPECT_EQ(bar->text, c.after) << c.before << (c.withGrid ? "" : " (no grid yet)");
    // An edit is reported even where the text was empty and nothing could be removed.
    EXPECT_EQ(bar->edits, 1);
    bar->addFace(own[2]);
    EXPECT_EQ(bar->text, c.after + own[2]);
    EXPECT_EQ(bar->edits, 2);
  }
}

TEST_F(FaceBarTest, TheKeyboardIsObservedUntilTheBarGoes) {
  const char* name = KeyboardMonitor::willShowNotification;
  // Counts are compared with this starting value, so observers that are already there do not
  // matter.
  const std::size_t before = screen.app().notifications().observerCount(name);
  auto bar = View::make<PlainFaceBar>(screen.app(), true);
  EXPECT_EQ(screen.app().notifications().observerCount(name), before + 1);
  screen.app().notifications().post(name, KeyboardInfo{.endFrame = {0, 352, 320, 216}});
  screen.app().notifications().post(name, std::string("no keyboard frames"));
  EXPECT_EQ(bar->heights, (std::vector<Points>{216})) << "a post without the keyboard's frames is passed over";
  // Drops the reference the test holds, which destroys the bar and must take its observer away.
  bar.reset();
  EXPECT_EQ(screen.app().notifications().observerCount(name), before);
  screen.app().notifications().post(name, KeyboardInfo{.endFrame = {0, 352, 320, 216}});  // reaches nobody
}

}  // namespace
}  // namespace qzv::test
