/*
 * Checks how a message holds its extension, which goes in as text or as a Json value and comes
 * back through ext(). The cases cover reading text that parses and text that does not, changing a
 * copy, and reading one message from several threads at once. Comparing the addresses ext()
 * returns shows that readers share one kept value.
 */
#include "platform/im/ImMessage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qzv::test {
namespace {

TEST(ImMessageTest, AStoredExtensionReadsAsItsParsedTextAndBadTextAsNone) {
  struct Case {
    const char* name;
    std::string text;
    Json expected;
  };
  const std::vector<Case> cases = {
      {"object", R"({"userData":[{"user_hxid":"bob","user_nick":"鲍勃"}],"isPlayed":true})",
       Json{{"userData", Json::array({Json{{"user_hxid", "bob"}, {"user_nick", "鲍勃"}}})}, {"isPlayed", true}}},
      {"not JSON", R"({"isPlayed":)", Json()},
      {"empty", "", Json()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImMessage message;
    message.setExtText(c.text);
    EXPECT_EQ(message.ext(), c.expected);
    EXPECT_EQ(&message.ext(), &message.ext()) << "parsed once and kept";
  }
}

TEST(ImMessageTest, ACopyKeepsItsOwnExtensionOnceEitherChangesIt) {
  ImMessage original;
  original.setExtText(R"({"isPlayed":false})");
  // Nothing has called ext() yet, so the copy is taken while the extension has only been set as
  // text.
  ImMessage copy = original;
  copy.setExt(Json{{"isPlayed", true}});
  EXPECT_EQ(original.ext(), (Json{{"isPlayed", false}}));
  EXPECT_EQ(copy.ext(), (Json{{"isPlayed", true}}));

  ImMessage cleared = original;
  cleared.setExt(Json());
  EXPECT_TRUE(cleared.ext().is_null());
  EXPECT_EQ(original.ext(), (Json{{"isPlayed", false}}));
  EXPECT_TRUE(ImMessage().ext().is_null());
}

TEST(ImMessageTest, ThreadsReadingAStoredExtensionFirstAllSeeOneValue) {
  ImMessage message;
  message.setExtText(R"({"groupData":{"hx_group_id":"g1"},"userModel":{"user_hxid":"carol"}})");
  std::vector<const Json*> seen(8, nullptr);
  {
    // Each jthread joins when the vector is destroyed, so the inner block ends before the results
    // are read. Every reader writes only its own slot.
    std::vector<std::jthread> readers;
    for (auto& slot : seen) readers.emplace_back([&message, &slot] { slot = &message.ext(); });
  }
  for (const Json* value : seen) {
    ASSERT_EQ(value, seen.front());
    EXPECT_EQ(*value, (Json{{"groupData", {{"hx_group_id", "g1"}}}, {"userModel", {{"user_hxid", "carol"}}}}));
  }
}

}  // namespace
}  // namespace qzv::test
