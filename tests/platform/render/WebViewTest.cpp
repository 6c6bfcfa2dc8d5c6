/*
 * Loads pages into a web view from a fake web server and checks what the view reports, draws and
 * keeps as its history. Loading happens while the app's loop runs, so a test registers its
 * answers, calls loadUrl() or tap(), runs the loop until idle and then reads the events its
 * listener recorded. A separate test feeds text straight to the HTML container and looks at the
 * pieces it is split into.
 */
#include "platform/render/HtmlContainer.h"
#include "platform/ui/text/TextEngine.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/WebView.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv {
namespace {

const std::string site = "http://127.0.0.1:8080";
const std::string intro = site + "/ClientUser/Intro.html";

// What a web view reported, in order, checking as it goes that no more
// resources ended than started.
struct Reports {
  std::vector<std::string> events;
  int started = 0;
  int ended = 0;
  // Set once and kept: a resource that ended before it started would still leave the final totals
  // equal, so comparing started and ended afterwards would miss it.
  bool overCounted = false;

  WebViewListener listener() {
    return WebViewListener{
        [this](const std::string& url) { events.push_back("page start " + url); },
        [this](const std::string& url) { events.push_back("page finish " + url); },
        [this](const std::string& url, const std::string&) { events.push_back("page fail " + url); },
        [this](const std::string& url) {
          ++started;
          events.push_back("start " + url);
        },
        [this](const std::string& url, bool ok) {
          ++ended;
          overCounted = overCounted || ended > started;
          events.push_back((ok ? "end " : "fail ") + url);
        },
    };
  }
};

// Keep the app as the first member, since the server and the view are built from it. The
// constructor body runs after all members exist, so the listener can point at reports.
class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    web = View::make<WebView>(app.app());
    web->setFrame({0, 0, 320, 480});
    web->setListener(reports.listener());
  }
  void page(const std::string& url, const std::string& html) { server.answer(url, 200, html); }
  // Taps the page at (x, y) of the view, as the window hands a touch over.
  void tap(double x, double y) {
    Touch touch;
    touch.location = touch.startLocation = Point{x, y};
    web->touchBegan(touch);
    web->touchEnded(touch);
    app.runUntilIdle();
  }

  test::TestApp app;
  test::FakeWebServer& server = app->install<HttpTransport>(std::make_shared<test::FakeWebServer>(app.app()));
  std::shared_ptr<WebView> web;
  Reports reports;
};

TEST_F(WebViewTest, ReportsTheStartAndEndOfThePageAndOfEachOfItsResources) {
  // The addresses are written in three ways: intro.css relative to the page's folder, /img/a.png
  // relative to the host, and b.png in full. Each must reach the answer registered below under its
  // complete address.
  page(intro,
       "<html><head><title>功能介绍</title><link rel=\"stylesheet\" href=\"intro.css\"></head>"
       "<body><h1>功能介绍</h1><img src=\"/img/a.png\"><img src=\"http://127.0.0.1:8080/img/b.png\"></body></html>");
  server.answer(site + "/ClientUser/intro.css", 200, "body { background-color: #ff0000; }");
  server.answer(site + "/img/a.png", 200, test::solidPng(20, 20, test::Rgba{0, 0, 255, 255}));
  server.answer(site + "/img/b.png", 200, test::solidPng(20, 20, test::Rgba{0, 255, 0, 255}));
  ASSERT_TRUE(web->loadUrl(intro));
  EXPECT_TRUE(reports.events.empty()) << "nothing is reported inside loadUrl()";
  app.runUntilIdle();

  ASSERT_GE(reports.events.size(), 2u);
  EXPECT_EQ(reports.events.front(), "page start " + intro);
  EXPECT_EQ(reports.events.back(), "page finish " + intro);
  EXPECT_EQ(reports.started, 4);  // the page, its style sheet and two pictures
  EXPECT_EQ(reports.ended, 4);
  EXPECT_FALSE(reports.overCounted);
  EXPECT_DOUBLE_EQ(web->progress(), 1.0);
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(web->title(), "功能介绍");
  EXPECT_NE(web->pageText().find("功能介绍"), std::string::npos);

  // The style sheet and the pictures are drawn.
  ViewRenderer renderer(app.app());
  ScreenCanvas canvas(Size{320, 480});
  canvas.draw(renderer, *web);
  // Canvas pixels are finer than view points: at two pixels per point, (600, 900) is point (300,
  // 450), near the bottom right corner and clear of the heading and pictures, so it shows the
  // background from the style sheet.
  EXPECT_EQ(canvas.pixel(600, 900), 0xffff0000u);
  bool blue = false, green = false;
  // Looks for the colours anywhere, so the test does not depend on where the layout puts the
  // pictures. They are 20 by 20, too large for steps of two pixels to jump over.
  for (int y = 0; y < canvas.pixelHeight(); y += 2)
    for (int x = 0; x < canvas.pixelWidth(); x += 2) {
      blue = blue || canvas.pixel(x, y) == 0xff0000ffu;
      green = green || canvas.pixel(x, y) == 0xff00ff00u;
    }
  EXPECT_TRUE(blue && green);
}

TEST_F(WebViewTest, APageThatCannotBeHadFailsAndEndsItsOnlyResource) {
  // The body of a 404 answer is not taken as a page, so the page text stays empty. The resource's
  // failure is reported before the page's, and progress still ends at 1.0.
  server.answer(intro, 404, "not here");
  web->loadUrl(intro);
  app.runUntilIdle();
  EXPECT_EQ(reports.events, (std::vector<std::string>{"page start " + intro, "start " + intro, "fail " + intro,
                                                       "page fail " + intro}));
  EXPECT_DOUBLE_EQ(web->progress(), 1.0);
  EXPECT_TRUE(web->pageText().empty());
}

TEST_F(WebViewTest, AFailedPictureStillEndsAndThePageFinishes) {
  // No answer is registered for gone.png, so its request fails. The page and the picture make two
  // starts, and the failure counts as an end.
  page(intro, "<p>文字</p><img src=\"gone.png\">");
  web->loadUrl(intro);
  app.runUntilIdle();
  EXPECT_EQ(reports.started, 2);
  EXPECT_EQ(reports.ended, 2);
  EXPECT_NE(std::find(reports.events.begin(), reports.events.end(), "fail " + site + "/ClientUser/gone.png"),
            reports.events.end());
  EXPECT_EQ(reports.events.back(), "page finish " + intro);
}

TEST_F(WebViewTest, OnlyWebAddressesLoad) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "qzv://safepay", ""}) {
    // The listener points into refused, which lives for one pass, so a fresh one is set before
    // each load and nothing may make the view report once the loop is over.
    Reports refused;
    web->setListener(refused.listener());
    EXPECT_FALSE(web->loadUrl(address)) << address;
    app.runUntilIdle();
    EXPECT_EQ(refused.events, (std::vector<std::string>{std::string("page fail ") + address})) << address;
  }
  EXPECT_EQ(server.totalTransfers(), 0);
  EXPECT_FALSE(web->canGoBack());
  EXPECT_TRUE(web->url().empty());
}

TEST_F(WebViewTest, LinksOpenAsNewPagesAndBackWalksTheHistory) {
  const std::string questions = site + "/ClientUser/qus_cate.html";
  // A block 100 high makes the tap targets predictable: in the first page y = 40 falls on the
  // first link and y = 150 on the second one beneath it.
  const std::string link = "<a href=\"%s\" style=\"display: block; height: 100px\">下一页</a>";
  auto linkTo = [&](const std::string& target) {
    std::string html = link;
    html.replace(html.find("%s"), 2, target);
    return html;
  };
  page(questions, linkTo("q1.html") + "<a href=\"file:///etc/passwd\" style=\"display: block; height: 100px\">本地</a>");
  page(site + "/ClientUser/q1.html", linkTo("/ClientUser/q2.html"));
  page(site + "/ClientUser/q2.html", "<p>第二个问题</p>");
  web->loadUrl(questions);
  app.runUntilIdle();
  EXPECT_FALSE(web->canGoBack());

  tap(50, 150);  // the file link does nothing
  EXPECT_EQ(web->url(), questions);
  tap(50, 40);
  EXPECT_EQ(web->url(), site + "/ClientUser/q1.html");
  tap(50, 40);
  EXPECT_EQ(web->url(), site + "/ClientUser/q2.html");
  EXPECT_NE(web->pageText().find("第二个问题"), std::string::npos);

  EXPECT_TRUE(web->goBack());
  app.runUntilIdle();
  EXPECT_EQ(web->url(), site + "/ClientUser/q1.html");
  EXPECT_TRUE(web->goBack());
  app.runUntilIdle();
  EXPECT_EQ(web->url(), questions);
  EXPECT_FALSE(web->canGoBack());
  EXPECT_FALSE(web->goBack());
  // Once for the first load and once for the second goBack(), so going back fetches a page again
  // instead of reusing it.
  EXPECT_EQ(server.transfers(questions), 2);
}

TEST_F(WebViewTest, ANewPageStopsTheOldOnesLoads) {
  page(intro, "<img src=\"slow.png\">");
  server.answer(site + "/ClientUser/slow.png", 200, test::solidPng(2, 2, test::Rgba{}));
  server.hold(site + "/ClientUser/slow.png");
  const std::string agreement = site + "/ClientUser/Agreement.html";
  page(agreement, "<p>服务协议</p>");
  web->loadUrl(intro);
  app.runUntilIdle();
  EXPECT_TRUE(web->isLoading());
  web->loadUrl(agreement);
  // The held picture kept the first page loading until now. Releasing it before the loop runs
  // again lets its late answer compete with the new page, and it must not be reported as a normal
  // end.
  server.release(site + "/ClientUser/slow.png");
  app.runUntilIdle();
  EXPECT_EQ(reports.events.back(), "page finish " + agreement);
  for (const std::string& event : reports.events) {
    EXPECT_NE(event, "end " + site + "/ClientUser/slow.png");
  }
  // The stopped picture ended as failed, so starts and ends still balance.
  EXPECT_EQ(std::count(reports.events.begin(), reports.events.end(), "fail " + site + "/ClientUser/slow.png"), 1);
  EXPECT_EQ(reports.ended, reports.started);
  EXPECT_FALSE(reports.overCounted);
}

// No resources: the breaking of text needs none.
struct NoResources : HtmlResources {
  ImagePtr image(const std::string&) override { return nullptr; }
  std::optional<std::string> styleSheet(const std::string&) override { return std::nullopt; }
  void openLink(const std::string&) override {}
};

TEST(WebTextBreakingTest, LinesBreakByTheUnicodeRulesAndNeverStartWithClosingPunctuation) {
  test::TestApp app;
  NoResources resources;
  HtmlContainer container(app->shared<TextEngine>(), resources);
  struct Case {
    const char* text;
    std::vector<std::string> pieces;  // words, and spaces as "_"
  };
  // Opening marks stay with what follows and closing marks with what comes before, while Chinese
  // characters may otherwise be parted. So （元）： stays one piece, and 会员、 gives 会 and 员、 because 、
  // may not start a line. Two spaces give two pieces.
  const Case cases[] = {
      {"会员、商品。", {"会", "员、", "商", "品。"}},
      {"「你好」，世界！", {"「你", "好」，", "世", "界！"}},
      {"hello world", {"hello", "_", "world"}},
      {"价格（元）：100", {"价", "格", "（元）：", "100"}},
      {"a  b", {"a", "_", "_", "b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    container.split_text(
        c.text, [&](const char* word) { pieces.emplace_back(word); },
        [&](const char* space) { pieces.push_back(std::string(space) == " " ? "_" : space); });
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

}  // namespace
}  // namespace qzv
