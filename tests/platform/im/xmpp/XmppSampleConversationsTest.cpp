// The sample conversations sent through a real server once, and found by a
// member's new install in the server's archive.
#include "platform/store/Files.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"
#include "tools/im-server/ProsodySampleConversations.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

namespace qzv::test {
namespace {

const std::filesystem::path data = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data" / "im";

Json readData(const char* name) {
  auto text = readFile(data / name);
  auto parsed = text ? parseJson(*text) : std::nullopt;
  EXPECT_TRUE(parsed.has_value()) << name;
  return parsed.value_or(Json::object());
}

TEST(XmppSampleConversations, AreSentOnceAndComeToTheMembersNewInstallFromTheArchive) {
  XmppTestBed bed;
  const Json accounts = readData("accounts.json");
  const Json plan = readData("conversations.json");
  std::map<std::string, std::string> passwords;
  for (const Json& account : accounts["accounts"]) {
    passwords[textAt(account, "username")] = textAt(account, "password");
    ASSERT_TRUE(bed.server().addAccount(textAt(account, "username"), textAt(account, "password")));
  }
  // The one-to-one messages of the file, by receiver; groups do not travel yet.
  std::map<std::string, std::vector<Json>> expected;
  for (const Json& message : plan["messages"])
    if (!message.contains("group")) expected[textAt(message, "to")].push_back(message);
  ASSERT_TRUE(expected.count("qzv10001"));

  TempDir folder;
  auto sent = ProsodySampleConversations::seed(bed.server(), folder.path(), data / "accounts.json",
                                               data / "conversations.json");
  ASSERT_TRUE(sent.ok()) << sent.error().description;
  std::size_t all = 0;
  for (const auto& [to, messages] : expected) all += messages.size();
  EXPECT_EQ(static_cast<std::size_t>(sent.value()), all);
  auto again = ProsodySampleConversations::seed(bed.server(), folder.path(), data / "accounts.json",
                                                data / "conversations.json");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), 0) << "a seeded server folder is not seeded again";

  auto& member = bed.client("member");
  ASSERT_TRUE(member.im->login(ImUserName("qzv10001"), passwords["qzv10001"]).ok());
  ASSERT_TRUE(bed.waitFor([&] { return member.events.saw("didReceiveOffline"); }));
  std::map<std::string, std::vector<Json>> byPartner;
  for (const Json& message : expected["qzv10001"]) byPartner[textAt(message, "from")].push_back(message);
  std::set<std::string> partners;
  for (const auto& conversation : member.im->conversations()) partners.insert(conversation.id.partner());
  for (const auto& [from, messages] : byPartner) {
    SCOPED_TRACE(from);
    EXPECT_TRUE(partners.count(from));
    auto kept = member.im->loadMessagesBefore(ImConversationId::withUser(ImUserName(from)), 100,
                                              std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept.value().size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      const ImMessagePtr& message = kept.value()[i];
      EXPECT_EQ(message->id.text(), textAt(messages[i], "id"));
      EXPECT_EQ(message->from, ImUserName(from));
      EXPECT_EQ(static_cast<int>(message->body().type), intAt(messages[i]["body"], "type").value_or(0));
      EXPECT_EQ(message->ext(), messages[i].value("ext", Json()));
      if (message->body().type == ImBodyType::text) {
        EXPECT_EQ(message->body().text, textAt(messages[i]["body"], "text"));
      }
    }
  }
  // The friend request left pending waits for the member too.
  for (const Json& request : plan["buddies"])
    if (textAt(request, "to") == "qzv10001") {
      EXPECT_TRUE(bed.waitFor([&] {
        return member.events.saw("buddyRequest:" + textAt(request, "from") + ":" + textAt(request, "message"));
      }));
    }
}

}  // namespace
}  // namespace qzv::test
