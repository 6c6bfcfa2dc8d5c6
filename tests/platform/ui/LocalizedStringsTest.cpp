/*
 * Checks that a lookup falls back to the key itself, both for a key the app's table lacks and for
 * a table file that cannot be parsed, which is also logged.
 */
#include "platform/ui/strings/LocalizedStrings.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

TEST(LocalizedStringsTest, AKeyTheTableLacksShowsAsItself) {
  TestApp app;
  LocalizedStrings& strings = app->shared<LocalizedStrings>();
  EXPECT_TRUE(strings.has("ok"));
  EXPECT_NE(strings.text("ok"), "ok");
  EXPECT_FALSE(strings.has("发送"));
  EXPECT_EQ(strings.text("发送"), "发送");
}

TEST(LocalizedStringsTest, ABrokenTableLeavesEveryKeyAsItselfAndSaysSo) {
  TestApp app;
  TempDir folder;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // table reads it.
  std::ofstream(folder.path() / "broken.json") << "{ not json";
  LocalizedStrings strings(app.app(), folder.path() / "broken.json");
  EXPECT_EQ(strings.text("ok"), "ok");
  EXPECT_NE(app->log().text().find("broken.json"), std::string::npos);
}

}  // namespace
}  // namespace qzv::test
