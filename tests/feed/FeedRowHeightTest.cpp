// The row-height table of the feed lists, with the tests' text metrics.
#include "feed/FeedRowHeight.h"

#include "platform/ui/text/CachedTextMetrics.h"
#include "tests/support/ui/FixedTextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qzv::test {
namespace {

// Holds the row heights of the feed, the member page and the replies to numbers worked out by
// hand, with fixed text metrics so that no real font affects them. Small helpers build posts from
// a text and some picture sizes, and one table runs each post through both lists. The text's own
// height is asked of the tested code, so the cases state only what is added to it. The last test
// puts a counter beneath the text cache to see how many measurements get through.
Json picture(int width, int height) {
  return {{"dy_img", "a"}, {"dy_img_thum", "b"}, {"thum_big", "c"}, {"img_width", width}, {"img_height", height}};
}

Json post(const std::string& text, Json pictures) {
  return {{"dynamic_id", 1}, {"dynamic_con", text}, {"dynamic_imgs", std::move(pictures)}};
}

Json pictures(int count) {
  Json all = Json::array();
  for (int i = 0; i < count; ++i) all.push_back(picture(300, 300));
  return all;
}

struct HeightCase {
  const char* name;
  Json pictures;
  Points feedExtra;    // added to the feed row's text + 90
  Points memberExtra;  // added to the member row's text
};

TEST(FeedRowHeight, OneTableSizesBothListsFromThePostsData) {
  FixedTextMetrics metrics;
  const std::string text = "今天天气真好";
  const Points t = FeedRowHeight::textHeight(metrics, text);
  // With a height of 0 the table would pass even if the text were never counted.
  ASSERT_GT(t, 0);
  // A single picture adds its shown height, 200 * 90 / 300 = 60 for the wide one. Several stand
  // three to a line, 80 a line in the feed and 85 on the member page: four need two lines, so 160
  // and 20 + 170 + 10. Lines stop at three, so twelve count as nine. A first picture without a
  // height counts as no picture, whatever follows it.
  const HeightCase cases[] = {
      {"no picture", Json::array(), 0, 20},
      {"first picture without height", Json::array({picture(300, 0), picture(300, 300)}), 0, 20},
      {"one wide picture", Json::array({picture(300, 200)}), 60, 60 + 35},
      {"one small picture", Json::array({picture(80, 120)}), 120, 120 + 35},
      {"one picture on the member page", Json::array({picture(180, 120)}), 60, 60 + 35},
      {"two", pictures(2), 80, 20 + 85 + 10},
      {"three", pictures(3), 80, 20 + 85 + 10},
      {"four", pictures(4), 160, 20 + 170 + 10},
      {"seven", pictures(7), 240, 20 + 255 + 10},
      {"nine", pictures(9), 240, 20 + 255 + 10},
      {"twelve show nine", pictures(12), 240, 20 + 255 + 10},
  };
  for (const HeightCase& c : cases) {
    const Json p = post(text, c.pictures);
    // The feed row cuts the fraction off text + 90 before the pictures are added, so 110.4 becomes
    // 110; the member row keeps its fraction.
    EXPECT_EQ(FeedRowHeight::feedRow(metrics, p), std::trunc(t + 90) + c.feedExtra) << c.name;
    EXPECT_DOUBLE_EQ(FeedRowHeight::memberRow(metrics, p), t + c.memberExtra) << c.name;
  }
}

TEST(FeedRowHeight, ABlankTextTakesNoRoomOnTheMemberPageAndTheDetailShowsEveryPictureLine) {
  FixedTextMetrics metrics;
  EXPECT_EQ(FeedRowHeight::memberRow(metrics, post("   ", Json::array())), 20);
  // The flag lifts the nine-picture limit: twelve pictures make four lines, 4 * 80 = 320, against
  // 240 without it.
  EXPECT_EQ(FeedRowHeight::feedPictureArea(post("", pictures(12)), true), 320);
  EXPECT_EQ(FeedRowHeight::feedPictureArea(post("", pictures(12))), 240);
}

TEST(FeedRowHeight, CommentsTakeTheirTextAndLikesFifty) {
  FixedTextMetrics metrics;
  const Json comment = {{"replay_con", "好看"}};
  // Comments wrap at their own width, so the height has to be measured with that width to match
  // the row.
  const Points t = FeedRowHeight::textHeight(metrics, "好看", FeedRowHeight::commentTextWidth);
  EXPECT_EQ(FeedRowHeight::replyRow(metrics, comment, 2), std::trunc(t + 55));
  // The same record as a like: its text is ignored and the height is fixed.
  EXPECT_EQ(FeedRowHeight::replyRow(metrics, comment, 1), 50);
}

TEST(FeedRowHeight, OnePictureIsShownAtMostNinetyWide) {
  // Only the width is limited, and the height shrinks with it. An 80 by 120 picture keeps its size
  // although it is taller than 90, and 91 by 50 gives 50 * 90 / 91 = 49.45, cut to 49.
  EXPECT_EQ(FeedRowHeight::singlePicture(300, 200), (Size{90, 60}));
  EXPECT_EQ(FeedRowHeight::singlePicture(80, 120), (Size{80, 120}));
  EXPECT_EQ(FeedRowHeight::singlePicture(180, 120), (Size{90, 60}));
  EXPECT_EQ(FeedRowHeight::singlePicture(91, 50), (Size{90, 49}));
}

// Counts what reaches the real measure.
class CountingMetrics final : public TextMetrics {
 public:
  TextSize sizeOf(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak,
                  double lineSpacing) const override {
    // Only sizeOf is counted; lineCount passes through unseen.
    ++measured;
    return fixed.sizeOf(text, font, maxWidth, lineBreak, lineSpacing);
  }
  int lineCount(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak) const override {
    return fixed.lineCount(text, font, maxWidth, lineBreak);
  }
  FixedTextMetrics fixed;
  // Mutable because sizeOf is const in the interface and still has to count.
  mutable int measured = 0;
};

TEST(FeedRowHeight, AListMeasuresEachTextOnceAcrossReloads) {
  CountingMetrics counting;
  CachedTextMetrics cached(counting);
  const Json first = post("今天天气真好", Json::array()), second = post("周末一起去爬山吧，有人吗", pictures(4));
  // Goes to the inner metrics directly, so working out the expected height doesn't add to the
  // count.
  const Points expected = FeedRowHeight::feedRow(counting.fixed, second);
  for (int reload = 0; reload < 3; ++reload) {
    FeedRowHeight::feedRow(cached, first);
    EXPECT_EQ(FeedRowHeight::feedRow(cached, second), expected);
  }
  // Three reloads of two rows ask for six heights, yet each text is measured once.
  EXPECT_EQ(counting.measured, 2);
  // The text is already cached, but at the feed's width. The comment width needs a fresh measure;
  // reusing the old one would give a wrong height.
  EXPECT_NE(FeedRowHeight::replyRow(cached, {{"replay_con", "今天天气真好"}}, 2), 0);
  EXPECT_EQ(counting.measured, 3) << "another width is another measure";
}

}  // namespace
}  // namespace qzv::test
