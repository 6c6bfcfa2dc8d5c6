// The comment bar: its three positions, what it hands over, and deletes
// at the end of the text.
#include "chat/Emoji.h"
#include "common/FaceText.h"
#include "feed/FaceToolBar.h"
#include "feed/FacialEmojiView.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/textview/GrowingTextView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"
#include "tests/feed/FeedScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

// Drives a comment bar on a 320-point-wide page through its buttons, the keyboard and the calls
// its views make on it, then checks where the row and the face panel end up and which texts reach
// the owner. The fixture builds and settles one bar per test, so a test starts from the resting
// position, and its helpers read the live frames. The recording owner keeps the texts in order,
// empty ones included, so that "nothing was sent" and "an empty text was sent" stay two different
// results.
struct RecordingOwner : FaceToolBarDelegate {
  std::vector<std::string> texts;
  void sendTextAction(const std::string& text) override { texts.push_back(text); }
};

class FaceToolBarTest : public FeedScreens {
 protected:
  FaceToolBarTest() {
    host = open(Board::make<PendingPageBoard>(app(), "评论"));
    // The frame passed in starts at 613, but the first test finds the row resting at 568 - 45 =
    // 523, so don't read the resting place off this rectangle.
    bar = FaceToolBar::make(app(), Rect{0, 568 + 45, 320, 45}, host->view());
    bar->setDelegate(owner);
    host->view()->addSubview(bar);
    settle();
  }
  Rect row() { return bar->toolBar().frame(); }
  Rect panel() { return bar->scrollView().frame(); }
  void tapFace() {
    bar->faceButton().sendActions(ControlEvent::touchUpInside);
    settle();
  }
  std::string faceImage() { return bar->faceButton().currentBackgroundImage().value; }

  PendingPageBoard* host = nullptr;
  std::shared_ptr<FaceToolBar> bar;
  // This initialiser runs before the constructor body, so setDelegate there already gets a live
  // owner.
  std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

TEST_F(FaceToolBarTest, TheBarMovesBetweenRestThePanelAndTheKeyboard) {
  EXPECT_EQ(row(), (Rect{0, 523, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 568, 320, 216}));
  EXPECT_EQ(bar->type(), "hidden");

  tapFace();  // from rest: the panel
  // The 216-point panel ends at 568, so it starts at 352, and the 45-point row sits right on top
  // of it at 352 - 45 = 307.
  EXPECT_EQ(row(), (Rect{0, 307, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 352, 320, 216}));
  EXPECT_FALSE(bar->pageControl().isHidden());
  EXPECT_EQ(bar->type(), "show");
  EXPECT_EQ(faceImage(), "keyboard.png");

  tapFace();  // from the panel: the keyboard carries the row
  EXPECT_TRUE(app().shared<KeyboardMonitor>().isShown());
  EXPECT_TRUE(bar->keyboardIsShow());
  // The row's lower edge touches the top of the keyboard, while the panel waits just below 568.
  EXPECT_EQ(row(), (Rect{0, 568 - KeyboardMonitor::defaultHeight - 45, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 568, 320, 216}));
  EXPECT_EQ(bar->type(), "hidden");
  EXPECT_EQ(faceImage(), "activeemoj");

  tapFace();  // from the keyboard: the panel again, the keyboard goes
  EXPECT_FALSE(app().shared<KeyboardMonitor>().isShown());
  EXPECT_EQ(row(), (Rect{0, 307, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 352, 320, 216}));
  // The image depends on where the tap came from as well as on the state reached: the panel opened
  // from rest shows "keyboard.png", opened from the keyboard it shows "Text".
  EXPECT_EQ(faceImage(), "Text");

  bar->dismissKeyBoard();
  settle();
  EXPECT_EQ(row(), (Rect{0, 523, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 568, 320, 216}));
  EXPECT_TRUE(bar->pageControl().isHidden());
}

TEST_F(FaceToolBarTest, OnlySendHandsTheTextOverAndItMayBeEmpty) {
  bar->textView().setText("先不发");
  tapFace();
  EXPECT_TRUE(owner->texts.empty()) << "the face button only switches the input";
  EXPECT_EQ(bar->textView().text(), "先不发");

  // With the text empty and a placeholder set, the "" recorded below proves that the placeholder
  // is not handed over as text.
  bar->textView().setText("");
  bar->selectedTextView("回复木子:");
  settle();
  EXPECT_EQ(bar->textView().placeholder(), "回复木子:");
  bar->sendButton().sendActions(ControlEvent::touchUpInside);
  settle();
  EXPECT_THAT(owner->texts, ::testing::ElementsAre(""));
  EXPECT_EQ(bar->textView().placeholder(), "");
  EXPECT_EQ(row(), (Rect{0, 523, 320, 45}));
  EXPECT_EQ(panel(), (Rect{0, 568, 320, 216}));

  ASSERT_TRUE(screen.type("#growingText", "好看"));
  // Return sends just as the button does, and the field is emptied afterwards so the same text
  // can't go out twice.
  screen.pressReturn();
  settle();
  EXPECT_THAT(owner->texts, ::testing::ElementsAre("", "好看"));
  EXPECT_EQ(bar->textView().text(), "");
}

TEST_F(FaceToolBarTest, FacesGoToTheEndAndDeletesTakeAWholeFaceOrCharacter) {
  const std::vector<std::string> faces = Emoji::allEmoji();
  const std::string face = faces[0];
  // Four bytes in UTF-8 and not in the face list, so the delete has to find the start of the
  // character itself; taking one byte would leave broken text.
  const std::string typedEmoji = "\xF0\x9F\x98\x80";  // U+1F600, no face of the panel
  ASSERT_EQ(std::count(faces.begin(), faces.end(), typedEmoji), 0);
  struct Case {
    std::string text;
    std::string after;
  };
  const Case cases[] = {{"好" + face, "好"},   {"ab" + typedEmoji, "ab"}, {"abc", "ab"},
                        {"a", ""},             {"", ""},                  {face, ""}};
  // Each case runs through the plain function and then through the bar, which must agree. The
  // empty text has nothing to delete and stays empty.
  for (const Case& c : cases) {
    EXPECT_EQ(FaceText::deleteLast(c.text, bar->facialView().faces()), c.after) << c.text;
    bar->textView().setText(c.text);
    bar->deleteSelected();
    EXPECT_EQ(bar->textView().text(), c.after) << c.text;
  }
  bar->textView().setText("中间");
  bar->selectedFacialView(face);
  EXPECT_EQ(bar->textView().text(), "中间" + face);
}

TEST_F(FaceToolBarTest, ThePageLaysOutEveryFaceAndTheDeleteInTheLastCell) {
  FacialEmojiView& page = bar->facialView();
  ASSERT_EQ(page.faces().size(), 35u);
  View* remove = page.viewWithTag(FacialEmojiView::deleteTag);
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->frame(), (Rect{7 * 37.5, 4 * 34, 37.5, 34}));
  View* last = page.viewWithTag(34);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->frame(), (Rect{2 * 37.5, 4 * 34, 37.5, 34}));
}

}  // namespace
}  // namespace qzv::test
