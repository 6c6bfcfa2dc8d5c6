/*
 * Checks the row heights and cell layouts of the member page, both for another member (10002) and
 * for the signed-in one (10001). A test builds a detail record, changes the fields it cares about,
 * has the server answer with it and opens the page; it then reads frames and texts from the list's
 * cells. Within the page's list, row 0 holds the photos, row 2 the products and row 4 the groups.
 * Replies have to be set before the page opens, and back() returns to the bottom page so that the
 * next case loads a fresh one.
 */
#include "common/DateFormatter.h"
#include "platform/core/Clock.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/text/TextMetrics.h"
#include "profiles/CustomUserTopInfoCell.h"
#include "profiles/MemberRows.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Measures every text as `width` points wide, whatever it says.
class WidthMetrics final : public TextMetrics {
 public:
  explicit WidthMetrics(double width) : width_(width) {}
  // The fixed width makes layouts that depend on text size predictable, whatever fonts the machine
  // running the test has.
  TextSize sizeOf(std::string_view, const Font&, double, LineBreak, double) const override { return {width_, 13}; }
  int lineCount(std::string_view, const Font&, double, LineBreak) const override { return 1; }

 private:
  double width_;
};

class MemberCellsTest : public MemberScreens {
 protected:
  // Shows member 10002 with `detail` and returns the page's list.
  ListView* show(const Json& detail, const Json& photoList = photos(4)) {
    answerMember(detail, photoList);
    openMember("10002");
    return screen.list("#list");
  }
  void back() {
    screen.stack().popToFirst(false);
    settle();
  }
  // The frame of `selector` in the window.
  Rect frame(std::string_view selector) { return screen.frame(selector); }
};

TEST_F(MemberCellsTest, OneTableSizesTheRowsOfBothPages) {
  struct Case {
    bool background;
    std::size_t photos;
    Points height;
  };
  // With a background the height is 320 for any count tried here. Without one, tiles stand four to
  // a line of 80 points: 4 photos need 80, 5 need 160, and an empty wall still keeps one line.
  for (const Case& row : {Case{true, 2, 320}, Case{true, 8, 320}, Case{false, 4, 80}, Case{false, 5, 160}, Case{false, 0, 80}})
    EXPECT_EQ(MemberRows::photoRow(row.background, row.photos), row.height) << row.photos;
  // The height stops growing at two products: 2 and 5 both give 140.
  for (auto [count, height] : {std::pair{0LL, 40.0}, {1LL, 90.0}, {2LL, 140.0}, {5LL, 140.0}})
    EXPECT_EQ(MemberRows::productsRow(count), height) << count;
  // Another member's groups row is taller than the own one at the same count, for example 160
  // against 130 with two groups. Growth stops at two here as well.
  for (auto [count, own, other] : {std::tuple{0LL, 50.0, 92.0}, {2LL, 130.0, 160.0}, {5LL, 130.0, 160.0}, {1LL, 80.0, 110.0}}) {
    EXPECT_EQ(MemberRows::groupsRow(count, true), own) << count;
    EXPECT_EQ(MemberRows::groupsRow(count, false), other) << count;
  }
  EXPECT_EQ(MemberRows::ownGroupsRow(0), 30);
  EXPECT_EQ(MemberRows::ownGroupsRow(3), 180);

  // The page applies it: a member without background and 5 photos, one product, no group.
  ListView* list = show(memberDetail("10002", 1, 1, 0), photos(5));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->total(), 5u);
  // Rows 0, 2 and 4 follow from the table above: 5 photos give 160, one product 90, and no group
  // on another member's page 92.
  const std::vector<Points> heights = {160, 325, 90, 240, 92};
  for (std::size_t i = 0; i < heights.size(); ++i) {
    EXPECT_EQ(list->item(i).size.height, heights[i]) << i;
  }
  back();
  // 10001 is the signed-in member, so row 4 must take the own height of 130 and carry isMe, while
  // the background lifts row 0 to 320 despite only two photos.
  Json withBackground = memberDetail("10001", 1, 5, 2);
  withBackground["detail_user"]["user_background"] = "http://img.example/bg.png";
  answerMember(withBackground, photos(2));
  openMember("10001");
  list = screen.list("#list");
  ASSERT_TRUE(list && list->total() == 5u);
  EXPECT_EQ(list->item(0).size.height, 320);
  EXPECT_EQ(list->item(2).size.height, 140);
  EXPECT_EQ(list->item(4).size.height, 130);
  EXPECT_EQ(list->item(4).data["isMe"], "1");
}

TEST_F(MemberCellsTest, ThePhotoGridStartsBelowTheBackgroundOnlyWhenThereIsOne) {
  Json detail = memberDetail("10002", 1);
  show(detail, photos(6));
  EXPECT_FALSE(shown("#photobg"));
  const Rect plain = frame("#photoLibrary");
  // Six photos: four and two tiles, each a quarter wide and 80 high.
  ListView* wall = screen.list("#photoLibrary");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->total(), 6u);
  // Index 4 is the first tile of the second line, hence y 80; index 5 is the second tile of that
  // line, hence x 80.
  EXPECT_EQ(wall->itemFrame(4).y, 80);
  EXPECT_EQ(wall->itemFrame(5).x, 80);
  EXPECT_EQ(wall->itemFrame(0).width, 80);
  back();

  detail["detail_user"]["user_background"] = "http://img.example/bg.png";
  show(detail, photos(6));
  EXPECT_TRUE(shown("#photobg"));
  // Compared with the frame measured without a background, so the check holds wherever the page
  // itself begins.
  EXPECT_EQ(frame("#photoLibrary").y, plain.y + 160);
}

TEST_F(MemberCellsTest, TheLatestPostIsPlacedAfterItsMeasuredText) {
  struct Case {
    double measured;
    Points imageRight;  // from the cell's right edge
    bool textMoved;
  };
  // The image sits left of the text's measured width plus the 25 point margin: 100 + 25 = 125. A
  // measured width of 200 is capped at the text view's 180, which gives 180 + 25 = 205.
  for (const Case& row : {Case{100, 125, false}, Case{200, 205, true}}) {
    SCOPED_TRACE(row.measured);
    // Installed before the page opens, because the layout is computed from these metrics as the
    // cell is filled.
    app().install<TextMetrics>(std::make_shared<WidthMetrics>(row.measured));
    show(memberDetail("10002", 1));
    const Rect image = frame("#dyImg");
    const Rect text = frame("#dyCon");
    const Points stripRight = 320;
    EXPECT_EQ(stripRight - (image.x + image.width), row.imageRight);
    EXPECT_EQ(stripRight - (text.x + text.width), 25);
    EXPECT_EQ(text.width, 180);
    EXPECT_EQ(screen.text("#dyCon"), "今天天气不错");
    back();
  }
}

TEST_F(MemberCellsTest, TheLatestPostShowsItsAge) {
  struct Case {
    int days;
    std::string shown;
  };
  const TimePoint now = app().now();
  // An empty shown marks the case that expects a date instead of an age: 8 days read as one week
  // ago, 30 days fall back to the month and day.
  for (const Case& row : {Case{8, "1周前"}, Case{30, ""}}) {
    SCOPED_TRACE(row.days);
    // Counted back from the app's own clock, the same one the age has to be measured against, so
    // the result doesn't depend on the day the test runs.
    const TimePoint posted = now - std::chrono::hours(24 * row.days);
    const std::string date = DateFormatter::defaultDateFormatter().format(posted);
    Json detail = memberDetail("10002", 1);
    detail["dynamic_total"]["dynamics"][0]["dynamic_date"] = date;
    show(detail);
    const std::string expected =
        row.shown.empty() ? DateFormatter::dateFormatterWithFormat("MM-dd ").format(posted) : row.shown;
    EXPECT_EQ(screen.text("#dyDate"), expected);
    back();
  }
}

TEST_F(MemberCellsTest, ProductAndGroupRowsShowPlaceholdersPicturesAndExactPrices) {
  Json detail = memberDetail("10002", 1, 2, 2);
  // A numeric id of 9999999 marks the placeholder product, which shows its name but neither
  // picture nor price. The other product has an ordinary id and a price given as a number, which
  // must come out as 19.99 without rounding noise.
  detail["product_total"]["products"][0] = {{"product_id", 9999999}, {"product_name", "发布商品"}, {"product_price", "0"}};
  detail["product_total"]["products"][1] = {{"product_id", "502"}, {"product_name", "无图商品"}, {"product_price", 19.99}};
  detail["group_total"]["groups"][0]["group_id"] = "9999999";
  ListView* page = show(detail);
  ASSERT_TRUE(page && page->cellAt(2));
  // The strip's inner list has the same id as the page's list, so the search has to start from the
  // cell and not from the screen.
  auto* products = page->cellAt(2)->query("#list").as<ListView>();
  ASSERT_TRUE(products);
  auto* placeholder = products->cellAt(0);
  auto* plain = products->cellAt(1);
  ASSERT_TRUE(placeholder && plain);
  EXPECT_EQ(placeholder->query("#productName").text(), "发布商品");
  EXPECT_TRUE(placeholder->query("#productImage").isHidden());
  EXPECT_TRUE(placeholder->query("#price").isHidden());
  EXPECT_EQ(plain->query("#productName").text(), "无图商品");
  EXPECT_EQ(plain->query("#price").text(), "￥19.99");
  EXPECT_FALSE(plain->query("#price").isHidden());
  EXPECT_EQ(screen.text("#marketMore"), "全部 〉");
  EXPECT_TRUE(shown("#marketMore"));
}

}  // namespace
}  // namespace qzv::test

namespace qzv::test {
namespace {

TEST_F(MemberCellsTest, TheGroupsStripPlacesItsMoreByPageAndLowersAPlaceholderName) {
  struct Case {
    std::string uid;
    Points moreBottom;
  };
  // The distance from the bottom of #groupMore to the bottom of the strip is 10 on the own page
  // and 42 on another member's.
  for (const Case& row : {Case{"10001", 10}, Case{"10002", 42}}) {
    SCOPED_TRACE(row.uid);
    Json detail = memberDetail(row.uid, 1, 0, 2);
    detail["group_total"]["groups"][1]["group_id"] = 9999999;
    answerMember(detail);
    openMember(row.uid);
    ListView* page = screen.list("#list");
    ASSERT_TRUE(page);
    // The groups row begins far down: for 10002 the rows above it take 80 + 325 + 40 + 240 = 685
    // points. Scrolling brings it in so that cellAt(4) has a cell to return.
    ASSERT_TRUE(screen.scrollList("#list", 300));
    TemplateCell* strip = page->cellAt(4);
    ASSERT_TRUE(strip);
    const Rect more = strip->query("#groupMore").frame();
    EXPECT_FALSE(strip->query("#groupMore").isHidden());
    EXPECT_EQ(strip->frame().height - (more.y + more.height), row.moreBottom);
    auto* groups = strip->query("#list").as<ListView>();
    ASSERT_TRUE(groups && groups->cellAt(0) && groups->cellAt(1));
    // The two names are compared with each other: the placeholder group in cell 1 must sit 5
    // points lower than the ordinary one in cell 0.
    EXPECT_EQ(groups->cellAt(1)->query("#groupName").frame().y - groups->cellAt(0)->query("#groupName").frame().y, 5);
    EXPECT_FALSE(groups->cellAt(1)->query("#indictor").isHidden());
    EXPECT_TRUE(groups->cellAt(1)->query("#isMaster").isHidden());
    back();
  }
}

}  // namespace
}  // namespace qzv::test
