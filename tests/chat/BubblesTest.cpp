/*
 * Checks the size and inner layout of text, location and voice bubbles, and which link a tap on
 * text opens. A test wraps a made-up message body in a model, hands it to a bubble, then calls
 * sizeToFit and layoutIfNeeded before it reads inner frames. Expected sizes are plain numbers
 * because text is measured with the fixture's fixed metrics. The link test alone installs Pango
 * metrics, and its taps travel to the journal, whose recorded events it compares.
 */
#include "chat/ChatRouterEvents.h"
#include "chat/EMChatAudioBubbleView.h"
#include "chat/EMChatLocationBubbleView.h"
#include "chat/EMChatTextBubbleView.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "platform/ui/text/TextEngine.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/chat/ChatFixture.h"

#include <optional>

namespace qzv::test {
namespace {

using BubblesTest = ChatFixture;

// The middle of character `index` of the bubble's text, in bubble
// coordinates, found in the layout the label is drawn with.
std::optional<Point> pointOfCharacter(Application& app, const EMChatTextBubbleView& bubble, std::size_t index) {
  // Lays the text out again with the label's own width, height, line break and spacing, so lines
  // break where the drawn ones do, then tries points along each line until characterAt answers
  // with the index.
  const Label& label = bubble.textLabel();
  Rect box = label.frame();
  TextLayout layout(app.shared<TextEngine>(), label.text(), label.style().font);
  layout.setMaxWidth(box.width);
  layout.setLineBreak(label.style().lineBreak);
  layout.setMaxHeight(box.height);
  layout.setLineSpacing(label.lineSpacing());
  // The text block is centred in the label's height: a layout 10 points shorter than the box
  // starts 5 below its top.
  double top = box.y + (box.height - layout.size().height) / 2;
  for (const TextLine& line : layout.lines()) {
    double y = line.baselineY - line.ascent / 2;
    std::optional<double> first, last;
    // Steps of a quarter point give a letter 7 points wide about 28 hits; the middle of the first
    // and last hit is the answer. An index that no point hits ends in nullopt.
    for (double x = line.originX; x <= line.originX + line.width; x += 0.25)
      if (layout.characterAt(x, y) == index) {
        if (!first) first = x;
        last = x;
      }
    if (first) return Point{box.x + (*first + *last) / 2, top + y};
  }
  return std::nullopt;
}

TEST_F(BubblesTest, TextBubbleSizes) {
  // Fixed metrics: an ASCII letter 7 points wide, a Chinese character 14, a line 16.8 high.
  struct Case {
    const char* text;
    Size bubble;
    Points height;
  };
  // The label is 21 narrower than the bubble, so 220 leaves 199 points, room for 14 Chinese
  // characters (196). Sixteen therefore take two lines and thirty take three, each further line
  // adding 22 to the height.
  const Case cases[] = {
      {"ab", {38, 40}, 33},                                   // one short line: at least 40
      {"你好你好你好你好你好你好你好你好", {220, 55}, 55},        // 16 characters: two lines
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", {220, 77}, 77},
  };
  for (const Case& c : cases) {
    auto bubble = View::make<EMChatTextBubbleView>(app());
    MessageModelPtr m = model(ImMessageBody::makeText(c.text), "me");
    bubble->setModel(m);
    bubble->sizeToFit();
    EXPECT_EQ(bubble->frame().size(), c.bubble) << c.text;
    EXPECT_EQ(EMChatTextBubbleView::heightForBubble(app(), *m), c.height) << c.text;
    bubble->layoutIfNeeded();
    EXPECT_EQ(bubble->textLabel().frame(), (Rect{8, 8, c.bubble.width - 21, c.bubble.height - 16}));
  }
}

TEST_F(BubblesTest, ATapOpensTheLinkUnderIt) {
  // Measured as drawn, so the label holds every line of the laid-out text.
  app().install<TextMetrics>(std::make_shared<PangoTextMetrics>(app()));
  // "看 " is 2 units; the first link takes 2 to 16, the second 20 to 34.
  const std::string text = "看 http://a.cn/x/y 和 https://b.cn/zz 吧";
  MessageModelPtr m = model(ImMessageBody::makeText(text));
  auto bubble = View::make<EMChatTextBubbleView>(app());
  bubble->setModel(m);
  bubble->sizeToFit();
  bubble->layoutIfNeeded();
  ASSERT_EQ(bubble->urlMatches().size(), 2u);
  TextRange first = bubble->urlMatches()[0].range, second = bubble->urlMatches()[1].range;
  EXPECT_EQ(first, (TextRange{2, 15}));
  EXPECT_EQ(second, (TextRange{20, 15}));
  EXPECT_EQ(bubble->textLabel().spans().size(), 2u) << "both links underlined";
  struct Case {
    std::size_t index;
    const char* url;
  };
  const Case cases[] = {
      {first.start, "http://a.cn/x/y"},                      // the first character counts
      {first.start + 7, "http://a.cn/x/y"},
      {first.start + first.length - 1, "http://a.cn/x/y"},   // the last
      {first.start + first.length, nullptr},                 // the space after it
      {0, nullptr},                                          // outside every link
      {second.start + 3, "https://b.cn/zz"},
  };
  for (const Case& c : cases) {
    // Events of the case before would spoil the comparison with a list of exactly one name.
    journal->events.clear();
    // The press goes up the responder chain, so the bubble has to sit in the journal's view to be
    // heard.
    journal->view()->addSubview(bubble);
    std::optional<Point> at = pointOfCharacter(app(), *bubble, c.index);
    ASSERT_TRUE(at) << c.index;
    EXPECT_EQ(bubble->characterIndexAtPoint(*at), c.index);
    bubble->bubbleViewPressed(*at);
    if (!c.url) {
      EXPECT_TRUE(journal->events.empty()) << c.index;
      continue;
    }
    ASSERT_EQ(journal->names(), std::vector<std::string>{chatevents::textUrlTap}) << c.index;
    EXPECT_EQ(std::any_cast<std::string>(journal->events[0].info.at(chatevents::urlKey)), c.url);
    EXPECT_EQ(EventJournal::modelOf(journal->events[0]), m);
  }
  EXPECT_EQ(bubble->characterIndexAtPoint(Point{-1, 10}), EMChatTextBubbleView::notFound);
  EXPECT_EQ(bubble->characterIndexAtPoint(Point{2, 2}), EMChatTextBubbleView::notFound) << "outside the label";
}

// The picture is 21 narrower than the bubble. Two and nine characters, 20 and 90 points, both give
// a picture of 95; ten give 100, the text's own width; fifteen would need 150 but stop at 130.
TEST_F(BubblesTest, LocationBubbleWidth) {
  // Fixed metrics: a Chinese character of the 10-point font is 10 points wide.
  struct Case {
    const char* address;
    Points width;
  };
  for (const Case& c : {Case{"天府", 116}, Case{"九个字的地址九个字", 116}, Case{"十个字的地址十个字啊", 121},
                        Case{"四川省成都市青羊区天府广场东侧", 151}}) {
    auto bubble = View::make<EMChatLocationBubbleView>(app());
    bubble->setModel(model(ImMessageBody::makeLocation(30.6, 104.0, c.address)));
    bubble->sizeToFit();
    EXPECT_EQ(bubble->frame().size(), (Size{c.width, 111})) << c.address;
    bubble->layoutIfNeeded();
    EXPECT_EQ(bubble->locationImageView().frame(), (Rect{13, 8, c.width - 21, 95}));
    EXPECT_EQ(bubble->addressLabel().frame(), (Rect{5, 65, c.width - 31, 25}));
    EXPECT_EQ(bubble->addressLabel().text(), c.address);
  }
}

// An own bubble puts the time left of the wave, a received one the other way round. The dot shows
// only on a received clip that was not played; an own unplayed clip has none.
TEST_F(BubblesTest, VoiceBubbleOffsetsAndTheUnplayedDot) {
  struct Case {
    const char* from;
    bool played;
    Rect wave, time;
    bool dot;
  };
  for (const Case& c : {Case{"me", false, {43, 8, 25, 25}, {8, 13, 30, 15}, false},
                        Case{"peer", false, {13, 8, 25, 25}, {48, 13, 30, 15}, true},
                        Case{"peer", true, {13, 8, 25, 25}, {48, 13, 30, 15}, false}}) {
    MessageModelPtr m = model(ImMessageBody::makeVoice(ImVoice{"a.wav", "a", 12}), c.from);
    m->isPlayed = c.played;
    auto bubble = View::make<EMChatAudioBubbleView>(app());
    bubble->setModel(m);
    bubble->sizeToFit();
    bubble->layoutIfNeeded();
    EXPECT_EQ(bubble->frame().size(), (Size{81, 41}));
    EXPECT_EQ(bubble->animationImageView().frame(), c.wave) << c.from;
    EXPECT_EQ(bubble->timeLabel().frame(), c.time) << c.from;
    EXPECT_EQ(bubble->timeLabel().text(), "12'");
    EXPECT_EQ(!bubble->isReadView().isHidden(), c.dot) << c.from << c.played;
    if (c.dot) {
      EXPECT_EQ(bubble->isReadView().frame(), (Rect{73, -5, 10, 10}));
    }
    EXPECT_FALSE(bubble->animationImageView().isAnimating());
    m->isPlaying = true;
    // isPlaying changed on the same model object, and handing that object in again must start the
    // animation.
    bubble->setModel(m);
    EXPECT_TRUE(bubble->animationImageView().isAnimating()) << "playing clips animate";
  }
}

}  // namespace
}  // namespace qzv::test
