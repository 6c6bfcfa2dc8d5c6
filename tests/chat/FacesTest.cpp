/*
 * Checks the faces from their text codes to the grid that offers them, and then the recording
 * overlay and the sound players. Codes and tables are tested as plain functions, while the grid
 * and overlay sit in a test window where taps and the passing of time are simulated. The grid
 * reports taps to a listener it does not own, and the sound players write to a recorder installed
 * in the application beforehand.
 */
#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "chat/DXRecordView.h"
#include "chat/Emoji.h"
#include "chat/EmojiEmoticons.h"
#include "chat/EmojiMapSymbols.h"
#include "chat/EmojiPictographs.h"
#include "chat/EmojiTransport.h"
#include "chat/FacialView.h"
#include "chat/WQPlaySound.h"
#include "platform/core/Utf16.h"
#include "platform/device/RecordedSystemSounds.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/chat/ChatFixture.h"
#include "tests/support/device/MediaFixtures.h"

#include <algorithm>
#include <set>

namespace qzv::test {
namespace {

using Convert = ConvertToCommonEmoticonsHelper;

TEST(EmojiCodesTest, FacesTravelAsBracketCodes) {
  const std::string text = "好😊看😊，赞👍";
  EXPECT_EQ(Convert::convertToCommonEmoticons(text), "好[):]看[):]，赞[(D)]");
  // Converting to codes and back has to restore the text exactly, including the characters between
  // the faces.
  EXPECT_EQ(Convert::convertToSystemEmoticons(Convert::convertToCommonEmoticons(text)), text);
  EXPECT_EQ(Convert::convertToSystemEmoticons("typed [:D]"), "typed 😃") << "hand-typed codes become faces";
  // Text without a known code passes through both ways: a face outside the table, and codes
  // lacking a bracket or part of their body.
  for (const char* unchanged : {"🚀 to go", "[:D", ":D]", "[(D)"}) {
    EXPECT_EQ(Convert::convertToCommonEmoticons(unchanged), unchanged);
    EXPECT_EQ(Convert::convertToSystemEmoticons(unchanged), unchanged);
  }
  EXPECT_EQ(Convert::convertToSystemEmoticons(""), "");
  // A JSON value that is not a string, here a number and null, gives an empty text instead of an
  // error.
  EXPECT_EQ(Convert::convertValueToSystemEmoticons(Json(12)), "");
  EXPECT_EQ(Convert::convertValueToSystemEmoticons(Json()), "");
  EXPECT_EQ(Convert::convertValueToSystemEmoticons(Json("[({)]")), "😍");
}

TEST(EmojiCodesTest, EveryFaceHasACodeAndBack) {
  std::vector<std::string> faces = Emoji::allEmoji();
  ASSERT_EQ(faces.size(), 35u);
  // A set drops duplicates, so a size of 35 proves that all the faces differ.
  EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), 35u);
  for (const std::string& face : faces) {
    // Two UTF-16 units mean a single code point above U+FFFF, stored as a surrogate pair.
    EXPECT_EQ(utf16Length(face), 2u) << face;
    std::string code = Convert::convertToCommonEmoticons(face);
    EXPECT_TRUE(code.front() == '[' && code.back() == ']') << face;
    EXPECT_EQ(Convert::convertToSystemEmoticons(code), face);
  }
  EXPECT_EQ(faces[16], "🎅");
  EXPECT_EQ(faces[29], "😍") << "the grid keeps its order where the code table differs";
  EXPECT_EQ(Convert::convertToCommonEmoticons(faces[29]), "[({)]");
  // Emptying the returned list must not reach the next caller's.
  faces.clear();
  EXPECT_EQ(Emoji::allEmoji().size(), 35u) << "each list is a copy";
}

TEST(EmojiCodesTest, CodePointsAndNamedFaces) {
  // The four values cover different UTF-8 lengths: U+1F60A and U+1F300 take four bytes, U+0041 one
  // and U+4F60 three.
  EXPECT_EQ(Emoji::emojiWithCode(0x1F60A), "😊");
  EXPECT_EQ(Emoji::emojiWithCode(0x1F300), "🌀");
  EXPECT_EQ(Emoji::emojiWithCode(0x41), "A");
  EXPECT_EQ(Emoji::emojiWithCode(0x4F60), "你");
  EXPECT_EQ(EmojiEmoticons::grinningFace(), "😀");
  EXPECT_EQ(EmojiEmoticons::wearyCatFace(), Emoji::emojiWithCode(0x1F640));
  EXPECT_EQ(EmojiEmoticons::personWithFoldedHands(), Emoji::emojiWithCode(0x1F64F));
  EXPECT_EQ(EmojiPictographs::fire(), "🔥");
  EXPECT_EQ(EmojiPictographs::moyai(), Emoji::emojiWithCode(0x1F5FF));
  std::vector<std::string> pictographs = EmojiPictographs::allPictographs();
  EXPECT_EQ(pictographs.size(), 533u);
  EXPECT_EQ(pictographs.front(), EmojiPictographs::cyclone());
  // U+1F43F is not in the list, so the pictographs cannot be produced by simply counting through a
  // range that includes it.
  EXPECT_EQ(std::count(pictographs.begin(), pictographs.end(), Emoji::emojiWithCode(0x1F43F)), 0);
  EXPECT_EQ(EmojiTransport::allTransport().size(), 37u);
  EXPECT_EQ(EmojiTransport::allTransport().back(), EmojiTransport::speedboat());
  EXPECT_EQ(EmojiTransport::rocket(), "🚀");
  EXPECT_EQ(EmojiMapSymbols::allMapSymbols().size(), 33u);
  EXPECT_EQ(EmojiMapSymbols::allMapSymbols().front(), EmojiMapSymbols::horizontalTrafficLight());
  EXPECT_EQ(EmojiMapSymbols::leftLuggage(), Emoji::emojiWithCode(0x1F6C5));
}

// A face panel that writes down what the grid told it.
class FaceListener : public FacialViewDelegate {
 public:
  void selectedFacialView(const std::string& face) override { heard.push_back("face " + face); }
  void deleteSelected() override { heard.push_back("delete"); }
  void sendFace() override { heard.push_back("send"); }
  std::vector<std::string> heard;
};

class FaceGridTest : public ChatFixture {
 protected:
  // The faces are loaded before the grid joins the window, and layout runs last, because tapTag
  // aims at window positions that have to be final.
  FaceGridTest() : grid(View::make<FacialView>(app(), Rect{5, 5, 320, 160})) {
    grid->loadFacialView(1, Size{30, 30});
    journal->view()->addSubview(grid);
    screen.window().layoutIfNeeded();
  }
  // The tag must belong to a view in the grid, as the result is used without a null check.
  void tapTag(int tag) { screen.tapAt(grid->viewWithTag(tag)->frameInWindow().center()); }
  // Found by its title; the pointer stays owned by the grid.
  Button* sendButton() {
    for (const auto& view : grid->subviews())
      if (auto* button = dynamic_cast<Button*>(view.get()); button && button->currentTitle() == "发送") return button;
    return nullptr;
  }

  std::shared_ptr<FacialView> grid;
};

// The 320 by 160 grid is divided into 8 columns and 5 rows of 40 by 32 cells. Tag 34 is row 34 / 8
// = 4, column 2, which gives x = 80 and y = 128; tag 31 is row 3, column 7, at 280 and 96. Delete
// takes the last cell of the last row, and send ends at 230 + 50 = 280, just where delete begins.
TEST_F(FaceGridTest, ThirtyFiveFacesThenSendAndDelete) {
  ASSERT_EQ(grid->subviews().size(), 37u);
  Rect erase = grid->viewWithTag(FacialView::deleteTag)->frame();
  EXPECT_EQ(erase, (Rect{280, 128, 40, 32}));
  ASSERT_NE(sendButton(), nullptr);
  EXPECT_EQ(sendButton()->frame(), (Rect{230, 133, 50, 22}));
  EXPECT_EQ(grid->viewWithTag(34)->frame(), (Rect{80, 128, 40, 32})) << "thumbs up: third cell of the fifth row";
  EXPECT_EQ(grid->viewWithTag(31)->frame(), (Rect{280, 96, 40, 32}));
  // Subviews 0 and 1 are delete and send, so face i is subview i + 2 and carries i as its tag.
  for (int i = 0; i < 35; ++i) {
    const View& face = *grid->subviews()[2 + i];  // after delete and send
    EXPECT_EQ(face.tag(), i);
    EXPECT_FALSE(face.frame().intersects(erase) || face.frame().intersects(sendButton()->frame())) << i;
  }
}

TEST_F(FaceGridTest, TapsReachTheDelegateWhileItLives) {
  // Without a delegate a tap must simply do nothing.
  tapTag(3);  // nothing to tell
  auto listener = std::make_shared<FaceListener>();
  grid->setDelegate(listener);
  tapTag(16);
  tapTag(FacialView::deleteTag);
  screen.tapAt(sendButton()->frameInWindow().center());
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"face 🎅", "delete", "send"}));
  // The test holds the only owning pointer, so this destroys the listener. The next tap has to
  // cope with that, and delegate() then reads null.
  listener.reset();
  tapTag(16);  // the grid does not keep its delegate alive
  EXPECT_EQ(grid->delegate(), nullptr);
}

TEST_F(ChatFixture, TheOverlayMetersUntilEitherTouchUp) {
  struct Case {
    double level;
    const char* picture;
  };
  // Pictures change in steps of 0.05, with the upper edge belonging to the lower picture: 0.05
  // still gives 002 and 0.0501 gives 003. Anything at or below zero stays at 001. A level of 0.5
  // is the tenth step and so gives 011, and everything above 0.9 shares 020.
  for (const Case& c : {Case{-0.2, "VoiceSearchFeedback001"}, Case{0, "VoiceSearchFeedback001"},
                        Case{0.01, "VoiceSearchFeedback002"}, Case{0.05, "VoiceSearchFeedback002"},
                        Case{0.0501, "VoiceSearchFeedback003"}, Case{0.5, "VoiceSearchFeedback011"},
                        Case{0.9, "VoiceSearchFeedback019"}, Case{0.9001, "VoiceSearchFeedback020"},
                        Case{1, "VoiceSearchFeedback020"}})
    EXPECT_EQ(DXRecordView::meterPictureForLevel(c.level), c.picture) << c.level;

  auto overlay = View::make<DXRecordView>(app(), Rect{90, 130, 140, 140});
  EXPECT_EQ(overlay->recordAnimationView().frame(), (Rect{10, 0, 120, 130}));
  EXPECT_EQ(overlay->textLabel().frame(), (Rect{5, 110, 130, 25}));
  im->startRecording();
  // Both ways of lifting the finger have to stop the metering, so the second round repeats the
  // whole gesture with the other ending.
  for (bool inside : {true, false}) {
    // Set again each round because the previous one left the level at 0.95. At 0.3, the sixth
    // step, the picture is 007.
    im->setRecordingLevel(0.3);
    overlay->recordButtonTouchDown();
    EXPECT_EQ(overlay->textLabel().text(), "手指滑动,取消发送");
    // The picture follows the level only as time passes, so it is checked after this short
    // advance.
    screen.advance(0.05);
    EXPECT_EQ(overlay->recordAnimationView().image(), ImageRef::bundle("VoiceSearchFeedback007"));
    overlay->recordButtonDragOutside();
    EXPECT_EQ(overlay->textLabel().text(), "放松手指,取消发送");
    EXPECT_EQ(overlay->textLabel().style().backgroundColor, Color::rgb(255, 0, 0));
    overlay->recordButtonDragInside();
    EXPECT_EQ(overlay->textLabel().text(), "手指滑动,取消发送");
    EXPECT_EQ(overlay->textLabel().style().backgroundColor, std::nullopt);
    if (inside)
      overlay->recordButtonTouchUpInside();
    else
      overlay->recordButtonTouchUpOutside();
    EXPECT_FALSE(overlay->isMetering());
    // A level of 0.95 would show 020 if metering still ran, so the picture staying at 007 over a
    // full second proves that it stopped.
    im->setRecordingLevel(0.95);
    screen.advance(1);
    EXPECT_EQ(overlay->recordAnimationView().image(), ImageRef::bundle("VoiceSearchFeedback007"))
        << "no meter updates after the touch up";
  }
}

TEST_F(ChatFixture, SoundPlayersPlayWhatTheyWereMadeWith) {
  // The recorder has to be in place before any player is made, so that their sounds end up in its
  // events.
  auto& sounds = app().install<SystemSounds>(std::make_shared<RecordedSystemSounds>(app()));
  {
    // The player goes out of scope before the events are counted; what it played stays recorded.
    WQPlaySound vibrate = WQPlaySound::initForPlayingVibrate(app());
    vibrate.play();
    vibrate.play();
  }
  ASSERT_EQ(sounds.events().size(), 2u);
  EXPECT_EQ(sounds.events()[1].kind, SoundEvent::Kind::vibration);

  WQPlaySound missing = WQPlaySound::initForPlayingSystemSoundEffectWith(app(), "sms-received1", "caf");
  // An id of 0 marks a sound that could not be made, and play() has to accept that state quietly.
  EXPECT_EQ(missing.soundID(), 0u);
  missing.play();
  EXPECT_EQ(sounds.events().size(), 2u) << "a sound that could not be made plays nothing";

  std::filesystem::path file = screen.testApp().dataDir() / "ding.wav";
  // A real file is written first, since the player needs something it can load to get an id other
  // than 0.
  MediaFixtures::writeWav(file, 880, 0.2, 11025, 1);
  WQPlaySound ding = WQPlaySound::initForPlayingSoundEffectWith(app(), file.string());
  ASSERT_NE(ding.soundID(), 0u);
  ding.play();
  ASSERT_EQ(sounds.events().size(), 3u);
  EXPECT_EQ(sounds.events()[2].file, file) << "the player plays the file it was given, not another";
}

}  // namespace
}  // namespace qzv::test
