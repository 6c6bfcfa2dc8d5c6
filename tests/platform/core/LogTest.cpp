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
  for (const char* secret : {"im-secret", "user_psw", "1234", "p1", "\"token\""})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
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

}  // namespace
}  // namespace qzv
