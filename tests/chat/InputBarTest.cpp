/*
 * Drives the chat input bar as a user would, with taps, typed keys, raw touches and posted
 * keyboard frames, and checks its size, mode and delegate calls. The fixture places the bar at the
 * bottom of a 320 by 568 screen and gives it a journal as its delegate. Tests clear the journal
 * just before the step they watch, so what it then holds belongs to that step. Mode and the room
 * below the row are derived from the bar's views, which lets one table cover the moves between
 * modes.
 */
#include "chat/DXChatBarMoreView.h"
#include "chat/DXFaceView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/DXRecordView.h"
#include "chat/Emoji.h"
#include "platform/core/Application.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/Window.h"
#include "tests/support/device/FakeDeviceServices.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Every delegate call of the bar, with what the overlay showed at that moment.
class BarJournal : public DXMessageToolBarDelegate {
 public:
  void didChangeFrameToHeight(double height) override { heights.push_back(height); }
  void didStyleChangeToRecord(bool recording) override { calls.push_back(recording ? "record" : "text"); }
  void inputTextViewWillBeginEditing(TextView&) override { calls.push_back("willBegin"); }
  void didSendText(const std::string& text) override { sent.push_back(text); }
  // Puts the overlay on the host view, as this delegate call is the place to show it. The tests
  // can then check that the bar takes it off again when the recording ends.
  void didStartRecordingVoiceAction(DXRecordView& overlay) override {
    // Metering is read during the call itself, which makes the order of overlay and delegate
    // visible in the text that is stored.
    calls.push_back(std::string("start metering=") + (overlay.isMetering() ? "yes" : "no"));
    if (host) host->addSubview(overlay.shared());
  }
  void didCancelRecordingVoiceAction(DXRecordView& overlay) override {
    calls.push_back(std::string("cancel metering=") + (overlay.isMetering() ? "yes" : "no"));
  }
  void didFinishRecoingVoiceAction(DXRecordView& overlay) override {
    calls.push_back(std::string("finish metering=") + (overlay.isMetering() ? "yes" : "no"));
  }
  void didDragOutsideAction(DXRecordView& overlay) override { calls.push_back("out " + overlay.textLabel().text()); }
  void didDragInsideAction(DXRecordView& overlay) override { calls.push_back("in " + overlay.textLabel().text()); }

  // Not owned. The fixture points it at the view of its controller, and while it is null the
  // overlay is not shown.
  View* host = nullptr;
  std::vector<double> heights;
  std::vector<std::string> calls;
  std::vector<std::string> sent;
};

class InputBarTest : public ScreenTest {
 protected:
  // The bar is made only 30 high at y 522; it raises itself to 46, which brings its bottom edge to
  // 568. The journal is already set when the bar is placed.
  InputBarTest() : ScreenTest(1) {
    host = std::make_shared<ViewController>(screen.app());
    screen.open(host);
    bar = View::make<DXMessageToolBar>(screen.app(), Rect{0, 568 - 46, 320, 30});
    journal->host = host->view().get();
    bar->setDelegate(journal);
    bar->placeIn(*host->view());
    settle();
  }
  // The assertion ends only this helper, not the test that called it, so a failed tap is reported
  // and the test runs on.
  void tap(const char* id) {
    ASSERT_TRUE(screen.tap(std::string("#") + id)) << id;
    settle();
  }
  // The room under the input row, taken by the keyboard or a panel. With the face panel open the
  // bar is 246 high and its row 46, which leaves 200.
  Points bottom() const { return bar->frame().height - bar->toolbarView().frame().height; }
  // The selected buttons are asked before the keyboard focus, and "text" means that none of the
  // four conditions holds.
  std::string mode() const {
    if (bar->styleChangeButton().isSelected()) return "voice";
    if (bar->faceButton().isSelected()) return "face";
    if (bar->moreButton().isSelected()) return "more";
    if (bar->inputTextView().isFirstResponder()) return "keyboard";
    return "text";
  }
  // Brings the bar from text mode into `wanted`.
  void enter(const std::string& wanted) {
    if (wanted == "keyboard") tap("inputTextView");
    if (wanted == "voice") tap("styleChangeButton");
    if (wanted == "face") tap("faceButton");
    if (wanted == "more") tap("moreButton");
    ASSERT_EQ(mode(), wanted);
  }
  // Posts the frames directly without focusing the text view, so a test can choose any sequence of
  // positions and sizes.
  void keyboard(Rect begin, Rect end) {
    screen.app().notifications().post(KeyboardMonitor::willChangeFrameNotification, KeyboardInfo{begin, end});
  }

  FakeDeviceServices devices{screen.app()};
  std::shared_ptr<ViewController> host;
  std::shared_ptr<DXMessageToolBar> bar;
  std::shared_ptr<BarJournal> journal = std::make_shared<BarJournal>();
};

TEST_F(InputBarTest, TheBarIsNeverLowerThanItsRowAndTheTextNeverTallerThan200) {
  EXPECT_EQ(DXMessageToolBar::defaultHeight(), 46);
  EXPECT_EQ(bar->frame().height, 46);
  EXPECT_EQ(bar->frame().y, 568 - 46) << "raised to 46 from where it was made";
  // A request above the limit is cut to 200 rather than refused.
  bar->setMaxTextInputViewHeight(500);
  EXPECT_EQ(bar->maxTextInputViewHeight(), 200);
}

// The expected room below is 216 for the keyboard, 200 for the faces, 150 for the more panel and 0
// for voice or plain text.
TEST_F(InputBarTest, EachTapMovesTheBarBetweenItsModes) {
  struct Case {
    std::string from;
    const char* tapped;
    std::string to;
    Points bottom;
  } cases[] = {
      {"text", "styleChangeButton", "voice", 0},        {"text", "faceButton", "face", 200},
      {"text", "moreButton", "more", 150},              {"text", "inputTextView", "keyboard", 216},
      {"keyboard", "styleChangeButton", "voice", 0},    {"keyboard", "faceButton", "face", 200},
      {"keyboard", "moreButton", "more", 150},          {"voice", "styleChangeButton", "keyboard", 216},
      {"voice", "faceButton", "face", 200},             {"voice", "moreButton", "more", 150},
      {"face", "faceButton", "keyboard", 216},          {"face", "moreButton", "more", 150},
      {"face", "inputTextView", "keyboard", 216},       {"more", "moreButton", "keyboard", 216},
      {"more", "faceButton", "face", 200},              {"more", "inputTextView", "keyboard", 216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " + " + c.tapped);
    // Returns to text mode from wherever the previous case ended. Ending the editing does not
    // leave voice mode, so that one is tapped away; the tap brings up the keyboard, which is why
    // the editing has to be ended a second time.
    bar->endEditing();
    if (bar->styleChangeButton().isSelected()) tap("styleChangeButton");
    bar->endEditing();
    settle();
    ASSERT_EQ(mode(), "text");
    ASSERT_EQ(bottom(), 0);
    enter(c.from);
    journal->heights.clear();
    journal->calls.clear();
    const Points before = bottom();
    tap(c.tapped);
    EXPECT_EQ(mode(), c.to);
    EXPECT_EQ(bottom(), c.bottom);
    // Going from text to voice leaves the room at 0, so no height report is demanded there.
    // Elsewhere the last report must be the row plus the room, for example 46 + 200 = 246.
    if (c.bottom != before) {
      ASSERT_FALSE(journal->heights.empty());
      EXPECT_EQ(journal->heights.back(), 46 + c.bottom);
    }
    EXPECT_EQ(bar->frame().maxY(), 568) << "the bottom edge stays";
    const bool toggled = std::string(c.tapped) == "styleChangeButton";
    if (toggled) {
      // Looks at the last call only, so a report that editing is about to begin may come before
      // it.
      EXPECT_EQ(journal->calls.back(), c.to == "voice" ? "record" : "text");
    }
    EXPECT_EQ(bar->recordButton().isHidden(), c.to != "voice");
    const View* panel = bar->activityButtomView();
    EXPECT_EQ(panel == bar->faceView(), c.to == "face");
    EXPECT_EQ(panel == bar->moreView(), c.to == "more");
  }
}

TEST_F(InputBarTest, EndingEditingKeepsVoiceMode) {
  enter("voice");
  bar->endEditing();
  settle();
  EXPECT_EQ(mode(), "voice");
  EXPECT_FALSE(bar->recordButton().isHidden());
}

TEST_F(InputBarTest, TheKeyboardsBeginAndEndFramesDecideTheRoomBelow) {
  enter("face");
  // The room is the distance from the top of the end frame to the screen's bottom edge: 568 - 352
  // = 216 here, 568 - 316 = 252 next, and 0 once the frame starts at 568.
  keyboard({0, 568, 320, 216}, {0, 352, 320, 216});
  EXPECT_EQ(bottom(), 216) << "rising from the bottom edge";
  EXPECT_EQ(bar->activityButtomView(), nullptr) << "the panel goes";
  keyboard({0, 352, 320, 216}, {0, 316, 320, 252});
  EXPECT_EQ(bottom(), 252) << "a change of size";
  keyboard({0, 316, 320, 252}, {0, 568, 320, 252});
  EXPECT_EQ(bottom(), 0) << "leaving";
  journal->heights.clear();
  // Repeats the leaving frames while the room is already 0.
  keyboard({0, 316, 320, 252}, {0, 568, 320, 252});
  EXPECT_TRUE(journal->heights.empty()) << "no change, no report";
}

TEST_F(InputBarTest, TheTextGrowsTheBarUpTo200AndShrinksItBack) {
  enter("keyboard");
  // The bottom edge of the bar, which must not move while the bar grows upwards.
  const Points top = bar->frame().maxY();
  for (int i = 0; i < 40; ++i) screen.typeKeys("很长的一段话很长的一段话");
  EXPECT_EQ(bar->inputTextView().frame().height, 200);
  // The text view grows from 36 to its limit of 200, so 164 is added to the row of 46 and the
  // keyboard's 216, 426 in all.
  EXPECT_EQ(bar->frame().height, 46 + 164 + 216);
  EXPECT_EQ(bar->frame().maxY(), top);
  const std::size_t reports = journal->heights.size();
  screen.typeKeys("还要更长");
  EXPECT_EQ(journal->heights.size(), reports) << "clamped: no more growth";
  // The text has 40 * 12 + 4 = 484 characters, so the remaining presses fall on an empty text and
  // must do no harm to the height.
  for (int i = 0; i < 600; ++i) screen.pressBackspace();
  EXPECT_EQ(bar->inputTextView().text(), "");
  EXPECT_EQ(bar->inputTextView().frame().height, 36);
  EXPECT_EQ(bar->frame().height, 46 + 216);
}

TEST_F(InputBarTest, ReturnSendsTheWholeTextAndClearsIt) {
  enter("keyboard");
  for (int i = 0; i < 6; ++i) screen.typeKeys("第一行很长很长很长的话");
  // Makes sure that the bar has grown, since otherwise the return to one row below would prove
  // nothing.
  ASSERT_GT(bar->frame().height, 46 + 216);
  screen.pressReturn();
  ASSERT_EQ(journal->sent.size(), 1u);
  EXPECT_EQ(journal->sent[0].find('\n'), std::string::npos);
  EXPECT_EQ(bar->inputTextView().text(), "");
  EXPECT_EQ(bar->frame().height, 46 + 216);
  EXPECT_EQ(journal->heights.back(), 46 + 216);
  // The face panel's send button: only with text.
  bar->sendFace();
  EXPECT_EQ(journal->sent.size(), 1u);
}

TEST_F(InputBarTest, TheFacePanelsDeleteTakesAFaceOrACharacterWhole) {
  const std::string face = Emoji::allEmoji()[1];
  struct Case {
    // The cases are a face from the panel, a four-byte character that is not among its faces, a
    // plain letter and an empty text. One delete removes one whole character, never just some of
    // its bytes, and leaves an empty text empty.
    std::string before;
    std::string after;
  } cases[] = {{"ab" + face, "ab"}, {"ab\xF0\x9F\xA6\x84", "ab"}, {"abc", "ab"}, {"", ""}};
  for (const Case& c : cases) {
    bar->inputTextView().setText(c.before);
    bar->faceView()->deleteSelected();
    EXPECT_EQ(bar->inputTextView().text(), c.after) << c.before;
  }
  bar->inputTextView().setText("");
  bar->faceView()->selectedFacialView(face);
  bar->faceView()->selectedFacialView(face);
  EXPECT_EQ(bar->inputTextView().text(), face + face);
  EXPECT_TRUE(bar->faceView()->stringIsFace(face));
  EXPECT_FALSE(bar->faceView()->stringIsFace("a"));
  EXPECT_FALSE(bar->faceView()->stringIsFace("\xF0\x9F\xA6\x84"));
}

TEST_F(InputBarTest, HoldToTalkTellsTheOverlayAndTheDelegateInOrder) {
  enter("voice");
  journal->calls.clear();
  Rect button = bar->recordButton().frameInWindow();
  // The outside point lies 80 above the button's top edge at the same x.
  Point inside = button.center(), outside{inside.x, button.y - 80};
  Window& window = screen.window();

  window.touchDown(inside);
  window.touchMove(outside);
  window.touchMove(inside);
  window.touchUp(inside);
  settle();
  // On a normal finish the overlay has stopped metering before the delegate hears of it, the
  // reverse of the cancel below.
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"start metering=yes", "out 放松手指,取消发送",
                                                      "in 手指滑动,取消发送", "finish metering=no"}));
  EXPECT_EQ(bar->recordView()->superview(), nullptr);

  journal->calls.clear();
  window.touchDown(inside);
  window.touchMove(outside);
  window.touchUp(outside);
  settle();
  ASSERT_EQ(journal->calls.size(), 3u);
  EXPECT_EQ(journal->calls[2], "cancel metering=yes") << "the delegate hears first, then the overlay stops";
  EXPECT_FALSE(bar->recordView()->isMetering());
  EXPECT_EQ(bar->recordView()->superview(), nullptr);

  journal->calls.clear();
  // Cancelling from code while the finger is still down stops and removes the overlay without
  // telling the delegate, so the start stays the only entry.
  window.touchDown(inside);
  bar->cancelTouchRecord();
  EXPECT_EQ(bar->recordView()->superview(), nullptr);
  EXPECT_FALSE(bar->recordView()->isMetering());
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"start metering=yes"}));
  // Ends the touch that the window still holds, as no touchUp was sent for it.
  window.cancelTouch();
}

TEST_F(InputBarTest, TheMorePanelsButtonsStandAtTheirPlacesWhateverTheType) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    // Made 80 high on purpose: the panel takes its own height of 150 for both types.
    DXChatBarMoreView panel(Rect{0, 46, 320, 80}, type);
    EXPECT_EQ(panel.frame().height, 150);
    std::vector<Rect> frames = {panel.takePicButton().frame(), panel.photoButton().frame(),
                                panel.videoButton().frame(), panel.locationButton().frame()};
    std::vector<Points> xs;
    for (const Rect& f : frames) {
      xs.push_back(f.x);
      EXPECT_EQ(f.y, 10);
      EXPECT_EQ(f.width, 60);
    }
    // Exact positions, not an even step: the third button stands at 171, where steps of 80 would
    // give 170.
    EXPECT_EQ(xs, (std::vector<Points>{10, 90, 171, 250}));
    // An extra layout pass must not bring the gift views back.
    panel.layoutSubviews();
    EXPECT_TRUE(panel.giftStrip().isHidden() && panel.giftPages().isHidden() && panel.giftBar().isHidden());
  }
  enter("more");
  tap("faceButton");
  tap("moreButton");
  auto* shown = dynamic_cast<DXChatBarMoreView*>(bar->moreView());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->giftStrip().isHidden()) << "the gifts stay hidden after being shown again";
}

}  // namespace
}  // namespace qzv::test
