// The rights-claim screens: the claim list, the claim detail and the two
// statement composers, against the fake server.
#include "common/BoardOpening.h"
#include "common/DateFormatter.h"
#include "common/OpenClaimList.h"
#include "common/OpenConversation.h"
#include "common/OpenPhotoViewer.h"
#include "orders/ActivistBoard_iPhone.h"
#include "orders/ActivistComposerBoard.h"
#include "orders/ActivistDetailBoard_iPhone.h"
#include "orders/ActivistDetailCell_iPhone.h"
#include "orders/ActivistMeDetailCell_iPhone.h"
#include "orders/ActivistModel.h"
#include "orders/OrderModel.h"
#include "orders/RightsStatementLayout.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/TextView.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/device/FakePhotoLibrary.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace qzv::test {
namespace {

// These names have to match the server's letter for letter, "signle" and "rigths" included;
// another spelling would answer a method no board calls.
constexpr const char* listMethod = "qzv.user.rights.get";
constexpr const char* single = "qzv.user.rights.signle";
constexpr const char* addClaim = "qzv.user.rights.add";
constexpr const char* addMaterial = "qzv.rigths.detail.add";
constexpr const char* lookup = "qzv.user.info.get";

// The id is JSON so that a test can pass it as a number or as a text; the claim rows must
// recognise the member in both forms.
Json member(const Json& id, const char* nick) {
  return {{"user_id", id}, {"user_nick", nick}, {"user_age", "24"},
          {"user_gender", {{"gender_id", 2}, {"gender_img", ""}}}, {"user_imgs", Json::array()}};
}

// "p" files are the full pictures and "t" files the thumbnails. Two calls with the same count give
// equal entries, which the viewer test uses to have two statements share photos.
Json photos(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"img", "http://img.test/p" + std::to_string(i) + ".jpg"},
                    {"img_thum", "http://img.test/t" + std::to_string(i) + ".jpg"}});
  return list;
}

Json statement(const Json& authorId, const std::string& text, const Json& imgs) {
  return {{"detail_con", text}, {"detail_date", "2026-12-18 10:00:00"}, {"detail_imgs", imgs},
          {"detail_user", member(authorId, "某人")}};
}

// Status 1 is an open claim; the tests use 2 for a closed one. The order number is derived from
// the claim number, so R1 belongs to order NR1, and the claimant is the signed-in member 10001.
Json claim(const std::string& num, int status, Json details = Json::array()) {
  return {{"rights_num", num},
          {"rights_date", "2026-12-01"},
          {"rights_price", "128.00"},
          {"rights_status", {{"status_id", status}, {"status_name", status == 1 ? "维权中" : "已结束"}}},
          {"rights_order", {{"order_num", "N" + num}}},
          {"rights_user", member(10001, "小雨")},
          {"rights_details", std::move(details)},
          {"rights_result", {{"result_detail", "等待卖家回应"}}}};
}

Json claimPage(const Json& claims, int pageNo, int hasNext) {
  return {{"userRightsArray", claims}, {"page", {{"page_no", pageNo}, {"has_next", hasNext}}}};
}

// Opens the claim boards on a fake photo library and replaces the conversation and the photo
// viewer with placeholder pages. What the boards asked for is collected in `chats` and `viewers`,
// so a test can check the request without running those screens.
class ClaimScreensTest : public OrderFollowUpScreens {
 protected:
  ClaimScreensTest()
      : library(static_cast<FakePhotoLibrary&>(app().install<PhotoLibrary>(std::make_shared<FakePhotoLibrary>(app())))) {
    registerOpener<OpenConversation>(app(), [this](Application& app, const OpenConversation& request) {
      chats.push_back(request.chatter);
      return Board::make<PendingPageBoard>(app, request.title);
    });
    registerOpener<OpenPhotoViewer>(app(), [this](Application& app, const OpenPhotoViewer& request) {
      viewers.push_back(request);
      return Board::make<PendingPageBoard>(app, "图片");
    });
    // The looked-up chat id has capital letters on purpose: the conversation is expected to open
    // with "kefu01".
    server.answerJson(lookup, success({{"user", {{"user_id", 1}, {"user_hxid", "KeFu01"}}}}));
  }

  // Goes through the opener registered for OpenClaimList instead of building the board, so that
  // its registration is tested as well.
  ActivistBoard_iPhone* openList(const Json& claims, int hasNext = 0) {
    server.answerJson(listMethod, success(claimPage(claims, 1, hasNext)));
    auto board = std::dynamic_pointer_cast<ActivistBoard_iPhone>(openBoard(app(), OpenClaimList{}));
    return open(board);
  }

  // With the default empty order number the claim is looked up by its own number. A page is opened
  // below first, so the detail has something to go back to.
  ActivistDetailBoard_iPhone* openDetail(const Json& shown, const std::string& rightsNum = "R1",
                                         const std::string& orderNum = "") {
    server.answerJson(single, success({{"userRights", shown}}));
    open(Board::make<PendingPageBoard>(app(), "维权"));
    auto board = Board::make<ActivistDetailBoard_iPhone>(app(), rightsNum, orderNum);
    screen.stack().push(board, false);
    settle();
    return board.get();
  }

  // Remembers the page underneath in `below`; a test tells a finished composer by that page being
  // on top again.
  ActivistComposerBoard* openComposer(bool material) {
    below = open(Board::make<PendingPageBoard>(app(), "维权详情"));
    auto board = material ? ActivistComposerBoard::material(app(), "R1") : ActivistComposerBoard::claim(app(), "N1");
    screen.stack().push(board, false);
    settle();
    return dynamic_cast<ActivistComposerBoard*>(board.get());
  }

  // Each picture has a width of its own (40, 41, ...), so they are not all alike. The result has
  // to be in place before the composer asks the library for it.
  void pickFromLibrary(ActivistComposerBoard& composer, int count) {
    PickResult result;
    result.status = PickResult::Status::picked;
    for (int i = 0; i < count; ++i) {
      PickedMedia item;
      item.originalImage = MediaFixtures::pattern(40 + i, 30);
      result.items.push_back(item);
    }
    library.nextPick = result;
    composer.getPhotoLibrary();
  }
  // Runs `step` right after the pick arrives, before the encoding can hand
  // anything back (the main loop runs its tasks in order).
  void whilePicked(std::function<void()> step) {
    app().loop().post(std::move(step));
    screen.runUntilIdle();
  }
  // Lets the pick arrive, then the encoding end and hand back.
  void finishEncoding() {
    screen.runUntilIdle();
    app().shared<BackgroundQueue>().drain();
    settle();
  }
  ListView& rows() { return *screen.list("#list"); }
  // The photo grid of statement row `index`, or null.
  ListView* photoGrid(std::size_t index) {
    auto* statementRow = dynamic_cast<ActivistDetailCell_iPhone*>(row(index));
    return statementRow ? statementRow->photoGrid() : nullptr;
  }
  // Taps thumbnail `photo` of statement row `index`; false when it has no cell.
  bool tapPhoto(std::size_t index, std::size_t photo) {
    // Tells a missing cell by its result instead of asserting, so the test that called it can
    // stop.
    ListView* grid = photoGrid(index);
    TemplateCell* cell = grid ? grid->cellAt(photo) : nullptr;
    if (!cell) return false;
    const Rect frame = cell->frameInWindow();
    screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
    return true;
  }

  FakePhotoLibrary& library;
  PendingPageBoard* below = nullptr;
  std::vector<std::string> chats;
  std::vector<OpenPhotoViewer> viewers;
};

// --- the claim list

TEST_F(ClaimScreensTest, TheListAsksEachTabsFirstPageAlsoWhenShown) {
  app().shared<ActivistModel>().setLoaded(true);
  ActivistBoard_iPhone* board = openList(Json::array({claim("R1", 1), claim("R2", 1)}), 1);
  ASSERT_EQ(sent(listMethod), 1u) << "the opening clears the loaded flag";
  EXPECT_EQ(lastField(listMethod, "state"), "1");
  EXPECT_EQ(lastField(listMethod, "page_size"), "20");
  EXPECT_EQ(rows().total(), 2u);
  EXPECT_EQ(rowText(0, "#activistNum"), "维权编号：R1");
  EXPECT_EQ(rowText(0, "#orderNum"), "维权订单：NR1>");
  EXPECT_EQ(rowText(0, "#price"), "维权金额：￥128.00");

  struct Tap {
    const char* tab;
    const char* state;
  };
  // The closed tab is tapped twice in a row: a tap on the tab already shown must ask again, not be
  // ignored.
  for (const Tap& t : {Tap{"#closedTab", "2"}, Tap{"#closedTab", "2"}, Tap{"#openTab", "1"}}) {
    SCOPED_TRACE(t.tab);
    const std::size_t before = sent(listMethod);
    server.answerJson(listMethod, success(claimPage(Json::array(), 1, 0)));
    ASSERT_TRUE(screen.tap(t.tab));
    // Read before settling, while the request is still under way.
    EXPECT_EQ(tip(), "正在加载");
    settle();
    EXPECT_EQ(sent(listMethod), before + 1);
    EXPECT_EQ(lastField(listMethod, "state"), t.state);
    EXPECT_EQ(lastField(listMethod, "page_no"), "1");
    EXPECT_EQ(rows().total(), 0u) << "an empty first page empties the list";
    EXPECT_EQ(board->activistState(), t.state);
  }
}

TEST_F(ClaimScreensTest, LoadMoreFollowsHasNextAndAFailedPageIsAskedAgain) {
  ActivistBoard_iPhone* board = openList(Json::array({claim("R1", 1)}), 1);
  // The first page announced another one, so the scroll asks for page 2. Its failure leaves the
  // page number at 1, and the next scroll therefore asks for page 2 again instead of skipping to
  // 3.
  server.answer(listMethod, FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(listMethod, "page_no"), "2");
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_EQ(board->pageNo(), 1);

  server.answerJson(listMethod, success(claimPage(Json::array({claim("R2", 1)}), 2, 0)));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(listMethod, "page_no"), "2") << "the failed page is asked again";
  EXPECT_EQ(rows().total(), 2u);
  // The second page came with has_next 0, so the footer goes and a further scroll sends nothing.
  EXPECT_FALSE(rows().isFooterShown());

  const std::size_t asked = sent(listMethod);
  screen.scrollList("#list", 200);
  settle();
  EXPECT_EQ(sent(listMethod), asked) << "has_next 0 asks nothing";
}

TEST_F(ClaimScreensTest, BackClearsTheFlagAndTheDetailOpensFromARow) {
  openList(Json::array({claim("R1", 1)}));
  server.answerJson(single, success({{"userRights", claim("R1", 1)}}));
  ASSERT_TRUE(tapInRow(0, "#detail"));
  settle();
  auto* detail = top<ActivistDetailBoard_iPhone>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(lastField(single, "rights_num"), "R1");
  // "(none)" stands for a field missing from the request: a single claim is looked up without the
  // user's id.
  EXPECT_EQ(lastField(single, "uid"), "(none)");
  EXPECT_TRUE(app().shared<ActivistModel>().loaded());

  // One customer-service tap on the detail above the list opens one chat.
  TemplateCell* header = detail->list()->cellAt(1);
  ASSERT_TRUE(header);
  // Raises the header's signal directly. The claim list lies below on the stack and handles
  // customer service too, so one chat in the record means that only the detail reacted.
  header->raise("CUSTOMER", header->data());
  settle();
  EXPECT_EQ(lastField(lookup, "hxid"), app().settings().textOr("service_hxid", ""));
  EXPECT_THAT(chats, ::testing::ElementsAre("kefu01"));
  // Two pops: the conversation first, then the claim detail, which brings the list back.
  screen.stack().pop(false);
  settle();
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(top<ActivistBoard_iPhone>());
  ASSERT_TRUE(tapInRow(0, "#customer"));
  settle();
  // The list's own customer tap adds exactly one more chat.
  EXPECT_THAT(chats, ::testing::ElementsAre("kefu01", "kefu01"));
  screen.stack().pop(false);
  settle();

  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_FALSE(app().shared<ActivistModel>().loaded());
}

// --- the claim detail

TEST_F(ClaimScreensTest, StatementRowsAreMeasuredAndTheOwnRowIsToldByEitherIdForm) {
  // The counts lie around the steps of three photos a line. Odd ones are written by the member's
  // numeric id and even ones by "20002", so the loop checks the class of both kinds of row.
  const std::vector<int> counts = {0, 1, 3, 4, 8, 9, 12};
  Json details = Json::array();
  for (int count : counts) details.push_back(statement(count % 2 ? Json(10001) : Json("20002"), "我没有收到货", photos(count)));
  // The member's id as a text, with null photos: the row must still be told as the member's own.
  details.push_back(statement("10001", "文字", nullptr));
  ActivistDetailBoard_iPhone* board = openDetail(claim("R1", 1, details));
  // Two rows come before the statements, and the extra statement follows the counted ones: 7 + 3
  // is 10.
  ASSERT_EQ(rows().total(), counts.size() + 3);
  EXPECT_EQ(rows().item(0).size.height, 60);
  EXPECT_EQ(rows().item(1).size.height, 152);
  // A row is the text height rounded down, plus 65, plus 70 for each line of photos. One line of
  // text is 15.6 high, so four photos give 15 + 65 + 140 = 220.
  const Points base = std::floor(RightsStatementLayout::textHeight(app(), "我没有收到货")) + 65;
  // Photos beyond nine add no height: 12 of them take the same three lines, 210, as 8 or 9.
  const std::vector<Points> extra = {0, 70, 70, 140, 210, 210, 210};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    SCOPED_TRACE(counts[i]);
    EXPECT_EQ(rows().item(i + 2).size.height, base + extra[i]);
    EXPECT_EQ(rows().item(i + 2).cellClass.text(),
              counts[i] % 2 ? ActivistMeDetailCell_iPhone::declaredClass : ActivistDetailCell_iPhone::declaredClass);
  }
  EXPECT_EQ(rows().item(counts.size() + 2).cellClass.text(), ActivistMeDetailCell_iPhone::declaredClass) << "text against number";
  EXPECT_TRUE(rowShows(1, "#addRights"));
  EXPECT_EQ(rowText(0, "#result"), "等待卖家回应");
  EXPECT_EQ(board->userRights()["rights_num"], "R1");
}

TEST_F(ClaimScreensTest, TwelvePhotosShowNineAndTheViewerPagesThroughAll) {
  openDetail(claim("R1", 1, Json::array({statement("20002", "看图", photos(12))})));
  ListView* grid = photoGrid(2);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->total(), 9u);
  EXPECT_FALSE(grid->isScrollEnabled());
  // Three equal columns share what is left after 20 points of the grid's width.
  const Points width = (grid->frame().width - 20) / 3;
  for (std::size_t i = 0; i < grid->total(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(grid->item(i).size, (Size{width, 70}));
    EXPECT_EQ(grid->itemFrame(i).y, 70 * static_cast<Points>(i / 3)) << "three a line";
  }
  TemplateCell* fifth = grid->cellAt(4);
  ASSERT_TRUE(fifth);
  EXPECT_EQ(fifth->query("#photoButton").view()->image().value, "http://img.test/t4.jpg") << "the thumbnail shows";
  ASSERT_TRUE(tapPhoto(2, 4));
  settle();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0].index, 4);
  // The grid stops at nine, but the viewer gets all twelve, with the full pictures and not the
  // thumbnails.
  ASSERT_EQ(viewers[0].goods.size(), 12u);
  EXPECT_EQ(viewers[0].goods[11]["img_url"], "http://img.test/p11.jpg");
}

TEST_F(ClaimScreensTest, TheViewerTakesTheTappedRowsPhotosAndTheLastEqualEntry) {
  // The first statement holds its first photo again at the end, and the second statement holds the
  // same two photos. Equal entries therefore occur within one row and across rows.
  Json repeated = photos(2);
  repeated.push_back(repeated[0]);
  openDetail(claim("R1", 1, Json::array({statement("20002", "重复", repeated), statement("20002", "两张", photos(2))})));
  // Row 3 is the second statement, as the statements start at row 2.
  ASSERT_TRUE(tapPhoto(3, 1));
  settle();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0].index, 1);
  EXPECT_EQ(viewers[0].goods.size(), 2u) << "the photos of the tapped statement, not of an earlier one holding the same";

  screen.stack().dismiss(false);
  settle();
  ASSERT_TRUE(tapPhoto(2, 0));
  settle();
  ASSERT_EQ(viewers.size(), 2u);
  // The tap was on photo 0, but the same entry is also at position 2, and the viewer opens at that
  // one.
  EXPECT_EQ(viewers[1].index, 2) << "equal entries: the last position";
  EXPECT_EQ(viewers[1].goods.size(), 3u);
}

TEST_F(ClaimScreensTest, TheOrderNumberWinsAndAClosedClaimTakesNoMaterial) {
  // Both numbers are given; only the order number may go out.
  openDetail(claim("R1", 2), "R1", "N77");
  EXPECT_EQ(lastField(single, "order_num"), "N77");
  EXPECT_EQ(lastField(single, "rights_num"), "(none)");
  EXPECT_FALSE(rowShows(1, "#addRights"));
}

TEST_F(ClaimScreensTest, StatementTimesAreRelativeToNow) {
  struct Case {
    const char* name;
    double age;  // seconds before now
    const char* shown;
  };
  const DateFormatter server = DateFormatter::defaultDateFormatter();
  const DateFormatter older = DateFormatter::dateFormatterWithFormat("MM-dd HH:mm");
  const double hour = 3600, day = 24 * hour;
  // Taken once, so that all ages are counted from the same moment.
  const TimePoint now = app().now();
  auto at = [&](double age) { return now - seconds(age); };
  // Kept in a named string because the cases hold only pointers to their texts.
  const std::string elevenDays = older.format(at(11 * day));
  // The cases sit close to the limits: 119 seconds is "just now" and 120 is two minutes; 10 days
  // and 23 hours is still a week ago, while 11 days shows the date. A time in the future counts as
  // "just now", not as a negative age.
  for (const Case& c : {Case{"119 s", 119, "刚刚..."}, Case{"120 s", 120, "2分钟前"}, Case{"in the future", -600, "刚刚..."},
                        Case{"one hour", hour, "1小时前"}, Case{"one day", day, "昨天"}, Case{"two days", 2 * day, "前天"},
                        Case{"six days", 6 * day + 23 * hour, "6天前"}, Case{"10 d 23 h", 10 * day + 23 * hour, "1周前"},
                        Case{"11 days", 11 * day, elevenDays.c_str()}}) {
    SCOPED_TRACE(c.name);
    Json shown = statement("20002", "时间", Json::array());
    shown["detail_date"] = server.format(at(c.age));
    // Both row classes have to show the same text for the same time.
    for (bool own : {false, true}) {
      std::shared_ptr<TemplateCell> cell = own ? std::static_pointer_cast<TemplateCell>(TemplateCell::make<ActivistMeDetailCell_iPhone>(app()))
                                               : TemplateCell::make<ActivistDetailCell_iPhone>(app());
      cell->setData(shown);
      EXPECT_EQ(cell->query("#date").text(), c.shown) << (own ? "own row" : "other row");
    }
  }
  EXPECT_EQ(elevenDays.size(), 11u) << "the older date is \"MM-dd HH:mm\"";
  auto cell = TemplateCell::make<ActivistDetailCell_iPhone>(app());
  Json unread = statement("20002", "时间", Json::array());
  unread["detail_date"] = "上周三";
  cell->setData(unread);
  EXPECT_EQ(cell->query("#date").text(), "上周三") << "a date that does not read shows as sent";
}

TEST_F(ClaimScreensTest, TheOwnRowIsPlacedByTheMeasuredNickAndText) {
  // Test metrics: a CJK character is one font size wide, a Latin one half;
  // a line is 1.2 font sizes high; 19 CJK characters fit in 250 points.
  struct Case {
    const char* nick;
    Points nickWidth;
    std::string text;
    Points textHeight;
  };
  std::string longText;
  for (int i = 0; i < 25; ++i) longText += "货";
  // The widths fit a font size of 13. "Amy小雨" is 3 x 6.5 + 2 x 13 = 45.5 wide, and one line is 13
  // x 1.2 = 15.6 high. The long text has 25 characters, more than the 19 that fit, and takes two
  // lines, 31.2.
  for (const Case& c : {Case{"小雨", 26, "我没有收到货", 15.6}, Case{"Amy小雨", 45.5, longText, 31.2},
                        Case{"kefu", 26, "ok", 15.6}}) {
    SCOPED_TRACE(c.nick);
    // Four photos need two lines, which add the 140 in the row height; with the long text that is
    // 31 + 65 + 140 = 236.
    Json own = statement(10001, c.text, photos(4));
    own["detail_user"]["user_nick"] = c.nick;
    const Points height = RightsStatementLayout::rowHeight(app(), own);
    EXPECT_EQ(height, std::floor(c.textHeight) + 65 + 140);
    for (bool mine : {true, false}) {
      SCOPED_TRACE(mine ? "own row" : "other row");
      std::shared_ptr<TemplateCell> cell = mine ? std::static_pointer_cast<TemplateCell>(TemplateCell::make<ActivistMeDetailCell_iPhone>(app()))
                                                : TemplateCell::make<ActivistDetailCell_iPhone>(app());
      // The frame has to be set before the layout runs: the own row is placed from the right edge
      // of these 320 points.
      cell->setFrame(Rect{0, 0, 320, height});
      cell->setData(own);
      cell->layoutIfNeeded();
      auto frame = [&](const char* id) { return cell->query(id).view()->frame(); };
      // The gap between a view's right edge and the row's. For "小雨" the age badge has to end 46
      // points from the edge, its nick width of 26 plus 20.
      auto fromRight = [&](const char* id) { return 320 - frame(id).x - frame(id).width; };
      EXPECT_NEAR(frame("#activeTitle").height, c.textHeight, 0.01);
      if (mine) {
        EXPECT_NEAR(frame("#userNick").width, c.nickWidth, 0.01);
        EXPECT_NEAR(fromRight("#birthbg"), c.nickWidth + 20, 0.01);
        EXPECT_NEAR(fromRight("#userAge"), c.nickWidth + 20, 0.01);
        EXPECT_NEAR(fromRight("#seximg"), c.nickWidth + 22, 0.01);
        // The photos move down with the text: they start at 60.6 under one line and at 76.2 under
        // two.
        EXPECT_NEAR(frame("#photoMeList").y, c.textHeight + 45, 0.01);
      } else {
        EXPECT_EQ(frame("#userNick").width, 150) << "the other row keeps its template";
      }
      ListView* grid = static_cast<ActivistDetailCell_iPhone&>(*cell).photoGrid();
      ASSERT_TRUE(grid);
      // Window coordinates make the grid and the text comparable whichever views they lie in.
      const Rect gridFrame = grid->frameInWindow();
      const Rect text = cell->query("#activeTitle").view()->frameInWindow();
      EXPECT_GE(gridFrame.y, text.y + text.height) << "the photos start below the text";
      EXPECT_LE(gridFrame.y - cell->frameInWindow().y + 2 * 70, height) << "two bands of photos fit in the row";
    }
  }
}

// --- the composers

TEST_F(ClaimScreensTest, ComposersRefuseBlankTextsAndSendTheTextAsTyped) {
  for (bool material : {false, true}) {
    SCOPED_TRACE(material ? "material" : "claim");
    ActivistComposerBoard* composer = openComposer(material);
    const char* method = material ? addMaterial : addClaim;
    // Spaces and a line break only: this counts as empty and must not reach the server.
    composer->textView()->setText("  \n ");
    composer->send();
    settle();
    EXPECT_EQ(tip(), "内容不能为空！");
    EXPECT_EQ(sent(method), 0u);

    server.answer(method, FakeReply::withStatus(500, "down"));
    // The outer spaces matter: trimming may decide whether the text is blank, but the request
    // carries it as typed.
    composer->textView()->setText(" 货不对版 ");
    composer->send();
    settle();
    EXPECT_EQ(tip(), "添加失败！");
    EXPECT_FALSE(composer->isSend()) << "a failed send can be sent again";
    EXPECT_EQ(lastField(method, "detail"), " 货不对版 ");
    // No photo was picked, so the "imgs" field is left out altogether.
    EXPECT_EQ(lastField(method, "imgs"), "(none)");
  }
}

TEST_F(ClaimScreensTest, EachTwinHasItsOwnSuccessTest) {
  ActivistComposerBoard* composer = openComposer(true);
  composer->textView()->setText("补充");
  // A "Success" envelope is not enough for material: with result 2 the composer reports a failure
  // and stays open. Only the second reply, with result 1, closes it.
  server.answerJson(addMaterial, success({{"result", 2}}));
  composer->send();
  settle();
  EXPECT_EQ(tip(), "添加失败！");
  EXPECT_EQ(top<ActivistComposerBoard>(), composer);
  server.answerJson(addMaterial, success({{"result", 1}}));
  // Set so that the test can see the composer clear it; a cleared flag marks the claims as not
  // loaded.
  app().shared<ActivistModel>().setLoaded(true);
  // Sent without typing again, so the text has to have survived the failed attempt.
  composer->send();
  settle();
  EXPECT_EQ(tip(), "添加成功！");
  EXPECT_EQ(top<PendingPageBoard>(), below);
  EXPECT_FALSE(app().shared<ActivistModel>().loaded());

  composer = openComposer(false);
  composer->textView()->setText("申请");
  // A new claim is content with "Success" alone and needs no result. It clears the loaded flag of
  // the orders, where material clears that of the claims.
  server.answerJson(addClaim, success());
  app().shared<OrderModel>().setLoaded(true);
  composer->send();
  settle();
  EXPECT_EQ(tip(), "添加成功！");
  EXPECT_EQ(top<PendingPageBoard>(), below);
  EXPECT_FALSE(app().shared<OrderModel>().loaded());
  EXPECT_EQ(lastField(addClaim, "order_num"), "N1");
}

TEST_F(ClaimScreensTest, LibraryPhotosKeepTheirOrderAndTheLimitHolds) {
  ActivistComposerBoard* composer = openComposer(true);
  pickFromLibrary(*composer, 5);
  finishEncoding();
  ASSERT_EQ(composer->photos().uploads().size(), 5u);

  pickFromLibrary(*composer, 3);
  // The library is offered only what is left of nine: 9 - 5 = 4.
  EXPECT_EQ(library.picks.back().maxCount, 4);
  // The state while encoding lasts only inside the posted step, so it is copied out here and
  // checked after the loop has run.
  std::size_t thumbnails = 0, uploads = 0;
  std::string shownTip;
  whilePicked([&] {
    thumbnails = composer->photos().images().size();
    uploads = composer->photos().uploads().size();
    shownTip = tip();
    composer->textView()->setText("图");
    // Tried while three pictures are still being encoded. The composer must refuse it and not send
    // the five that are ready, nor send by itself once the rest is done.
    composer->send();
  });
  EXPECT_EQ(thumbnails, 8u) << "thumbnails at once";
  EXPECT_EQ(uploads, 5u);
  EXPECT_EQ(shownTip, "正在处理");
  finishEncoding();
  EXPECT_EQ(sent(addMaterial), 0u) << "no send while encoding";
  EXPECT_EQ(composer->photos().uploads().size(), 8u);
  EXPECT_FALSE(composer->isSend());

  pickFromLibrary(*composer, 1);
  finishEncoding();
  ASSERT_EQ(composer->photos().uploads().size(), 9u);
  // At nine photos the camera and the library both have to refuse.
  for (int camera = 0; camera < 2; ++camera) {
    if (camera) composer->getTakePhoto(); else composer->getPhotoLibrary();
    settle();
    EXPECT_EQ(confirmAlert(), "不能添加更多图片！");
  }
  // The last upload, remembered so that its move from position 8 to 7 shows that the deletion
  // removed the first one and kept the order.
  const Json kept = composer->photos().uploads()[8];
  TemplateCell* first = composer->photoList()->cellAt(0);
  ASSERT_TRUE(first);
  first->raise("DEL", first->data());
  settle();
  EXPECT_EQ(composer->photos().uploads().size(), 8u);
  EXPECT_EQ(composer->photos().uploads()[7], kept);
  pickFromLibrary(*composer, 1);
  // One deletion frees exactly one place: 9 - 8 = 1.
  EXPECT_EQ(library.picks.back().maxCount, 1);
}

TEST_F(ClaimScreensTest, TheCameraPhotoIsTakenAsShotIntoAThumbnailFileOfItsOwn) {
  std::vector<std::string> files;
  // The first visit composes a claim, the second material, so the file names must differ between
  // the two kinds of composer as well.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ActivistComposerBoard* composer = openComposer(visit == 1);
    library.nextPick = FakePhotoLibrary::picture(MediaFixtures::pattern(60, 40));
    composer->getTakePhoto();
    settle();
    EXPECT_FALSE(library.picks.back().allowsEditing) << "no crop is offered";
    ASSERT_EQ(composer->photos().images().size(), 1u);
    ASSERT_EQ(composer->photos().uploads().size(), 1u);
    // The picture was made 60 wide, so this width shows that it was not scaled down.
    EXPECT_EQ(composer->photos().images()[0]["width"], 60) << "the photo as shot";
    files.push_back(composer->photos().images()[0]["acticeImage"]);
    screen.stack().pop(false);
    settle();
  }
  EXPECT_NE(files[0], files[1]) << "the window keeps decoded files by name: a later composer writes a new one";
  // Checked after both composers are closed: closing one does not delete its thumbnail file.
  for (const std::string& file : files) {
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
}

TEST_F(ClaimScreensTest, AComposerClosedWhileEncodingReceivesNothing) {
  ActivistComposerBoard* composer = openComposer(false);
  pickFromLibrary(*composer, 2);
  // Closes the composer after the pick has arrived but before the encoded pictures can be handed
  // back. That result then finds no open composer and must change neither the page on top nor the
  // tip.
  whilePicked([&] { screen.stack().pop(false); });
  finishEncoding();
  EXPECT_EQ(top<PendingPageBoard>(), below);
  EXPECT_EQ(tip(), "");
}

}  // namespace
}  // namespace qzv::test
