/*
 * Makes analytics calls and reads the resulting file back, one JSON object per line. Calls are
 * appended to the file as they come, or wait while writes are held and are written out on release.
 * The tests move the app's clock by hand, so times and durations can be compared exactly.
 */
#include "platform/sdk/JsonLinesAnalytics.h"

#include "platform/device/AtomicFile.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qzv {
namespace {

std::vector<Json> linesOf(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::istringstream in(AtomicFile::read(file).value());
  for (std::string line; std::getline(in, line);) {
    // A line that does not parse fails the test and is left out, so the lines after it move up by
    // one.
    auto parsed = parseJson(line);
    EXPECT_TRUE(parsed && parsed->is_object()) << line;
    if (parsed) lines.push_back(*parsed);
  }
  return lines;
}

TEST(UsageAnalyticsTest, EveryCallIsOneJsonLine) {
  test::TestApp app;
  JsonLinesAnalytics analytics(app.app());
  analytics.startWithAppKey("5ae075104e9eff3e2ca50b6c", 1, "AppStore");
  analytics.setAppVersion("1.0");
  analytics.beginLogPageView("MarketDetail");
  analytics.event("clickMarketDetail", {{"pid", "88"}, {"user_id", "5"}});
  app.advance(2.5);
  analytics.endLogPageView("MarketDetail");
  analytics.endLogPageView("Market");
  analytics.reportShare("5ae075104e9eff3e2ca50b6c", "春季新款外套", {{"Qzone", "5"}});
  analytics.reportShare("5ae075104e9eff3e2ca50b6c", "春季新款外套", {});

  auto lines = linesOf(app.dataDir() / "Analytics" / "events.jsonl");
  // Eight calls were made, so an index is the position of its call: 3 is event(), 4 and 5 are the
  // two page ends, 6 and 7 the two share reports.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(textAt(lines[0], "kind"), "start");
  EXPECT_EQ(intAt(lines[0], "report_policy"), 1);
  EXPECT_EQ(textAt(lines[0], "channel"), "AppStore");
  EXPECT_EQ(textAt(lines[1], "version"), "1.0");
  EXPECT_EQ(textAt(lines[3], "name"), "clickMarketDetail");
  EXPECT_EQ(lines[3]["attributes"], (Json{{"pid", "88"}, {"user_id", "5"}}));
  EXPECT_EQ(textAt(lines[4], "kind"), "page_end");
  EXPECT_DOUBLE_EQ(*asDouble(lines[4]["seconds"]), 2.5);
  EXPECT_EQ(textAt(lines[4], "time"), "2026-01-01T00:00:02.500Z");
  EXPECT_FALSE(lines[5].contains("seconds")) << "a page that never began has no duration";
  EXPECT_EQ(lines[6]["records"], (Json::array({{{"platform", "Qzone"}, {"user_id", "5"}}})));
  EXPECT_EQ(lines[7]["records"], Json::array());

  app.restart();
  JsonLinesAnalytics again(app.app());
  again.event("clickMarket", {{"user_id", "5"}});
  EXPECT_EQ(linesOf(app.dataDir() / "Analytics" / "events.jsonl").size(), 9u) << "lines are appended, never replaced";
}


TEST(UsageAnalyticsTest, HeldEventsAreWrittenInTheirOrderWhenReleasedAsTheyWouldHaveBeen) {
  auto record = [](bool hold) {
    test::TestApp app;
    JsonLinesAnalytics analytics(app.app());
    if (hold) analytics.holdWrites(true);
    analytics.startWithAppKey("5ae075104e9eff3e2ca50b6c", 1, "AppStore");
    // Moves the clock between the two calls, so a held event stamped at release instead of at its
    // call would differ from the unheld run.
    app.advance(1);
    analytics.setAppVersion("1.0");
    if (hold) {
      EXPECT_FALSE(std::filesystem::exists(analytics.file())) << "a held event was written";
      analytics.holdWrites(false);
    }
    analytics.event("clickMarketDetail", {{"pid", "88"}});
    std::vector<std::string> kinds;
    for (const Json& line : linesOf(analytics.file())) kinds.push_back(textAt(line, "kind"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"start", "version", "event"}));
    return AtomicFile::read(analytics.file()).value();
  };
  // Compares the whole files. Both runs have an app and a clock of their own, so holding may
  // change neither order, content nor times.
  EXPECT_EQ(record(true), record(false));
}
TEST(UsageAnalyticsTest, AnUnwritableFileIsReportedAndLogged) {
  test::TestApp app;
  test::MediaFixtures::writeText(app.dataDir() / "blocked", "a file where a folder should be");
  // The parent of this path is itself a plain file, so the events file can be neither created nor
  // opened.
  JsonLinesAnalytics analytics(app.app(), app.dataDir() / "blocked" / "events.jsonl");
  analytics.event("clickMarket", {{"user_id", "5"}});
  EXPECT_NE(analytics.lastError().find("events.jsonl"), std::string::npos);
  EXPECT_NE(app->log().text().find("analytics: cannot append"), std::string::npos);
}

}  // namespace
}  // namespace qzv
