/*
 * Checks the query interface boards use to find elements by selector and to read or change them.
 * Each test opens the same probe board, acts through a query and compares the result with what the
 * screen shows or the view holds. A query that matches nothing can still be chained and read, so
 * callers need no check before using one.
 */
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextField.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ViewQueryTest : public ::testing::Test {
 protected:
  ScreenHarness screen{{uiTestTemplates()}};
  // Opened by its initialiser, which relies on screen being declared above it.
  std::shared_ptr<ProbeBoard> board = screen.open<ProbeBoard>("QueryProbe_iPhone", nullptr);
};

TEST_F(ViewQueryTest, ChainedSettersChangeTheElement) {
  board->query("#title").text("新标题").hide();
  EXPECT_EQ(screen.text("#title"), "新标题");
  EXPECT_FALSE(screen.isVisible("#title"));
  board->query("#title").show();
  EXPECT_TRUE(screen.isVisible("#title"));

  // The three setters differ in where the image comes from: a bundle name, a remote address or a
  // file path.
  board->query("#icon").image("xing.png");
  EXPECT_EQ(board->query("#icon").view()->image(), ImageRef::bundle("xing.png"));
  board->query("#icon").imageUrl("http://img.example/a.jpg");
  EXPECT_EQ(board->query("#icon").view()->image(), ImageRef::remote("http://img.example/a.jpg"));
  board->query("#icon").imageFile("/tmp/userPhoto.png");
  EXPECT_EQ(board->query("#icon").view()->image(), ImageRef::file("/tmp/userPhoto.png"));
}

TEST_F(ViewQueryTest, InlineStyleSetsTextImageAndColour) {
  board->query("#title").style("color: #999999; text:已下架");
  EXPECT_EQ(screen.text("#title"), "已下架");
  EXPECT_EQ(board->query("#title").view()->style().textColor, Color::rgb(0x99, 0x99, 0x99));
  // The image of an inline style lands in the button's own image for its current state.
  board->query("#go").style("image:url(tabmain_1.png)");
  EXPECT_EQ(board->query("#go").as<Button>()->currentImage(), ImageRef::bundle("tabmain_1.png"));
}

TEST_F(ViewQueryTest, RestoringTheTemplateStyleUndoesInlineStyles) {
  board->query("#title").style("height:0px; display:none");
  EXPECT_EQ(screen.frame("#title").height, 0);
  // Brings back both the height of 30 and the visibility that the inline style took away.
  board->query("#title").restoreStyle();
  EXPECT_EQ(screen.frame("#title"), (Rect{0, 64, 320, 30}));
  EXPECT_TRUE(screen.isVisible("#title"));
}

TEST_F(ViewQueryTest, ReadsWhatAPersonTypedIntoAField) {
  ASSERT_TRUE(screen.type("#field", "13800138000"));
  EXPECT_EQ(board->query("#field").text(), "13800138000");
}

TEST_F(ViewQueryTest, TheNearestMatchWinsAndStepsReachDeeper) {
  // More than one element has this id, and the bare selector takes the one closest to the board's
  // view. A leading id confines the search to what lies inside that element.
  EXPECT_EQ(board->query("#name").text(), "近处");
  EXPECT_EQ(board->query("#outer #name").text(), "深处");
  EXPECT_EQ(board->query("#deeper #name").text(), "深处");
}

TEST_F(ViewQueryTest, AQueryThatFindsNothingDoesNothing) {
  ViewQuery missing = board->query("#absent");
  EXPECT_FALSE(missing.exists());
  // Every setter passes the empty query on, so the chain runs to its end without touching a view.
  missing.text("x").hide().style("top:1px").data(Json::object());
  EXPECT_EQ(missing.text(), "");
  // A missing element reads as hidden and its text as empty, so test exists() to tell it from a
  // real hidden one.
  EXPECT_TRUE(missing.isHidden());
  // Without the "#" the word is not taken as an id, although an element with the id title exists.
  EXPECT_FALSE(board->query("title").exists());
  EXPECT_FALSE(board->query("").exists());
}

TEST_F(ViewQueryTest, ASharedMatchIsTheElementOfThatKindAndKeepsItAlive) {
  // The result shares ownership, and it is null both when nothing matches and when the match is of
  // another kind.
  std::shared_ptr<Button> go = board->query("#go").sharedAs<Button>();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go.get(), board->query("#go").view());
  EXPECT_EQ(board->query("#go").sharedAs<TextField>(), nullptr) << "a button is no field";
  EXPECT_EQ(board->query("#absent").sharedAs<Button>(), nullptr);

  go->setTitle("前往");
  go->removeFromSuperview();
  EXPECT_FALSE(board->query("#go").exists());
  EXPECT_EQ(go->currentTitle(), "前往") << "the share outlives the element's place in the tree";
}

TEST_F(ViewQueryTest, EnableTurnsAControlOff) {
  board->query("#go").enable(false);
  EXPECT_FALSE(board->query("#go").as<Button>()->isEnabled());
  board->query("#title").enable(false);  // not a control: ignored
  EXPECT_TRUE(screen.isVisible("#title"));
}

}  // namespace
}  // namespace qzv::test
