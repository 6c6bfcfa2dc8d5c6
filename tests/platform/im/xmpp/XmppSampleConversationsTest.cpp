// The sample conversations sent through a real server once, and found by a
// member's new install in the server's archive: the one-to-one messages, the
// groups with their messages, the pending friend request and the join
// application waiting for the group's owner.
#include "platform/store/Files.h"
#include "generated/BuildPaths.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"
#include "tools/im-server/ProsodySampleConversations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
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
  // The one-to-one messages of the file, by receiver, and the group messages, by group.
  std::map<std::string, std::vector<Json>> expected, byGroup;
  for (const Json& message : plan["messages"]) {
    if (message.contains("group")) byGroup[textAt(message, "group")].push_back(message);
    else expected[textAt(message, "to")].push_back(message);
  }
  ASSERT_TRUE(expected.count("qzv10001"));
  // The member's groups, by key: those it owns or was added to.
  std::map<std::string, std::string> subjects;
  for (const Json& group : plan["groups"]) {
    const Json members = group.value("members", Json::array());
    if (textAt(group, "owner") == "qzv10001" || std::find(members.begin(), members.end(), "qzv10001") != members.end())
      subjects[textAt(group, "key")] = textAt(group, "subject");
  }
  ASSERT_GE(subjects.size(), 2u) << "the member both owns a group and belongs to one";

  TempDir folder;
  auto sent = ProsodySampleConversations::seed(bed.server(), folder.path(), data / "accounts.json",
                                               data / "conversations.json");
  ASSERT_TRUE(sent.ok()) << sent.error().description;
  std::size_t all = 0;
  for (const auto& [to, messages] : expected) all += messages.size();
  for (const auto& [key, messages] : byGroup) all += messages.size();
  EXPECT_EQ(static_cast<std::size_t>(sent.value()), all);
  auto again = ProsodySampleConversations::seed(bed.server(), folder.path(), data / "accounts.json",
                                                data / "conversations.json");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), 0) << "a seeded server folder is not seeded again";

  auto& member = bed.client("member");
  ASSERT_TRUE(member.im->login(ImUserName("qzv10001"), passwords["qzv10001"]).ok());
  ASSERT_TRUE(bed.waitFor([&] { return member.events.saw("didReceiveOffline"); }));
  auto checkKept = [](const ImMessagePtr& message, const Json& planned, const Json& ext) {
    EXPECT_EQ(message->id.text(), textAt(planned, "id"));
    EXPECT_EQ(message->from, ImUserName(textAt(planned, "from")));
    EXPECT_EQ(static_cast<int>(message->body().type), intAt(planned["body"], "type").value_or(0));
    EXPECT_EQ(message->ext(), ext);
    if (message->body().type == ImBodyType::text) {
      EXPECT_EQ(message->body().text, textAt(planned["body"], "text"));
    }
  };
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
    for (std::size_t i = 0; i < messages.size(); ++i) checkKept(kept.value()[i], messages[i], messages[i].value("ext", Json()));
  }
  // The groups come as the member's own, their messages from the rooms' archives,
  // each under its sender with the created group's id in its extension.
  // A new install asks for its groups, as the chat list does.
  std::optional<ImResult<std::vector<ImGroup>>> mine;
  member.im->fetchMyGroups([&](const ImResult<std::vector<ImGroup>>& result) { mine = result; });
  ASSERT_TRUE(bed.waitFor([&] { return mine.has_value(); }));
  ASSERT_TRUE(mine->ok()) << mine->error().description;
  auto groupOf = [&](const std::string& subject) {
    for (const ImGroup& group : mine->value())
      if (group.subject == subject) return group.groupId;
    return ImGroupId();
  };
  auto keptIn = [&](const ImGroupId& id) {
    auto kept = member.im->loadMessagesBefore(ImConversationId::withGroup(id), 100,
                                              std::numeric_limits<std::int64_t>::max());
    return kept ? kept.value() : std::vector<ImMessagePtr>();
  };
  for (const auto& [key, subject] : subjects) {
    SCOPED_TRACE(key);
    ASSERT_FALSE(groupOf(subject).text().empty()) << subject;
    const ImGroupId id = groupOf(subject);
    const std::vector<Json>& messages = byGroup[key];
    ASSERT_TRUE(bed.waitFor([&] { return keptIn(id).size() == messages.size(); })) << keptIn(id).size();
    // In the order sent; two senders' messages of one millisecond may come either way.
    auto kept = keptIn(id);
    std::int64_t before = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      auto found = std::find_if(kept.begin(), kept.end(),
                                [&](const ImMessagePtr& m) { return m->id.text() == textAt(messages[i], "id"); });
      ASSERT_NE(found, kept.end()) << textAt(messages[i], "id");
      EXPECT_GE((*found)->timestamp, before) << textAt(messages[i], "id");
      before = (*found)->timestamp;
      Json ext = messages[i].value("ext", Json());
      ext["groupData"]["hx_group_id"] = id.text();
      checkKept(*found, messages[i], ext);
    }
  }
  ASSERT_TRUE(std::any_of(byGroup.begin(), byGroup.end(), [&](const auto& entry) { return subjects.count(entry.first); }))
      << "some group of the member has messages";
  // The join applications to the member's groups wait for it as their owner.
  for (const Json& application : plan["applications"]) {
    const std::string key = textAt(application, "group");
    if (!subjects.count(key)) continue;
    SCOPED_TRACE(key);
    const ImGroupId id = groupOf(subjects[key]);
    EXPECT_TRUE(bed.waitFor([&] {
      const auto& seen = member.events.applications;
      return std::any_of(seen.begin(), seen.end(), [&](const ImGroupApplication& got) {
        return got.groupId == id && got.groupName == subjects[key] && got.reason == textAt(application, "message") &&
               got.applicant == ImUserName(textAt(application, "from"));
      });
    }));
  }
  ASSERT_FALSE(member.events.applications.empty()) << "the file has an application to the member's group";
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
