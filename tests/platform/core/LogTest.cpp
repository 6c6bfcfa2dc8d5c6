/*
 * Checks that Log stores lines in order, each behind a letter for its level, and that JSON values
 * lose their secret entries before they are stored. The tests write through value() or the level
 * methods and read back with text() or lines(). Length is limited too, without splitting a UTF-8
 * character.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(LogTest, SecretKeysAreRemovedAtAnyDepth) {
  Log log;
  Json reply = *parseJson(R"({"msgInfo":{"msg":"Success"},
    "user":{"user_nick":"小明","user_psw":"im-secret","user_imgs":[{"img_url":"a.jpg","code":"1234"}]},
    "psw":"p1","token":"t"})");
  log.value(LogLevel::debug, "reply: ", reply);
  std::string text = log.text();
  EXPECT_NE(text.find("小明"), std::string::npos);
  EXPECT_NE(text.find("a.jpg"), std::string::npos);
  // The list mixes values and key names, because the whole entry has to vanish. "1234" sits in an
  // object inside an array inside "user".
  for (const char* secret : {"im-secret", "user_psw", "1234", "p1", "\"token\""})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST(LogTest, AValueIsWrittenInItsOwnOrderWithOnlyTheSecretsLeftOut) {
  struct Case {
    const char* value;
    const char* line;
  };
  // An object whose entries are all secret stays as {}, so array positions do not shift. The bare
  // text "psw" is kept, since only keys are judged and not values.
  const Case cases[] = {
      {R"({"z":1,"a":2,"m":{"y":[3,{"b":4,"a":5}],"c":null}})", R"(D v: {"z":1,"a":2,"m":{"y":[3,{"b":4,"a":5}],"c":null}})"},
      {R"({"z":1,"psw":"p","a":[{"token":"t","k":"小"},[{"code":"1","q":true}]],"b":{}})",
       R"(D v: {"z":1,"a":[{"k":"小"},[{"q":true}]],"b":{}})"},
      {R"([{"sign":"s"},{"x":{"sign":"s","y":"z"}}])", R"(D v: [{},{"x":{"y":"z"}}])"},
      {R"("psw")", R"(D v: "psw")"},
  };
  for (const Case& c : cases) {
    Log log;
    log.value(LogLevel::debug, "v: ", *parseJson(c.value));
    ASSERT_EQ(log.lines().size(), 1u) << c.value;
    EXPECT_EQ(log.lines()[0], c.line) << c.value;
  }
}

TEST(LogTest, KeepsLinesInOrderAndClears) {
  Log log;
  log.info("launched");
  log.error("broken");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], "I launched");
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, ALongLineIsCutAtACharacterBoundary) {
  Log log;
  log.debug("reply text: " + std::string(Log::maxLineBytes, 'x'));
  // The limit falls after the first of the three bytes of 中, so that character must go entirely.
  log.debug(std::string(Log::maxLineBytes - 1, 'x') + "中文");
  log.debug("short");
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  for (int i : {0, 1}) {
    // The extra 8 bytes leave room for the 2 bytes of "D " and the 3 of the ellipsis.
    EXPECT_LE(lines[i].size(), Log::maxLineBytes + 8);
    EXPECT_TRUE(lines[i].ends_with("…")) << i;
  }
  EXPECT_EQ(lines[1], "D " + std::string(Log::maxLineBytes - 1, 'x') + "…") << "half a character is kept";
  EXPECT_EQ(lines[2], "D short");
}

}  // namespace
}  // namespace qzv
