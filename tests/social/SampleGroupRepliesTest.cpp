/*
 * Holds the sample server's reply files against the code that reads them. Requests go through
 * replyOf, which looks up a reply by method and fields and parses it; GroupRecord and Money then
 * read the result as the client would. The first test takes seven groups that differ in price,
 * approval, closure and role, and the second asks for the plain reply of each group action. The
 * data comes from the source tree, so an edit to a sample file can fail these tests.
 */
#include "social/GroupRecord.h"
#include "generated/BuildPaths.h"
#include "tools/sample-server/ReplyFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

// A method without a reply and a body that does not parse both come back as JSON null, so callers
// check is_object() before they read fields.
Json replyOf(const ReplyFolder& replies, const std::string& method, std::multimap<std::string, std::string> fields) {
  auto body = replies.replyFor(method, fields);
  if (!body) return nullptr;
  auto parsed = parseJson(*body);
  return parsed ? *parsed : Json();
}

TEST(SampleGroupRepliesTest, TheSampleGroupsShowEveryWayOfJoining) {
  ReplyFolder replies(sampleData);
  const Json wallet = replyOf(replies, "qzv.wallet.total.get", {});
  const auto balance = Money::fromJson(wallet["walletTotal"]["price"]);
  ASSERT_TRUE(balance);
  struct Case {
    std::string gid;
    bool paid, approval, closed, owned;
    std::optional<GroupRole> role;
    // Whether the wallet holds strictly more than the fee; a fee equal to the balance would count
    // as not covered. Groups 503 and 506 are both paid and differ in this alone.
    bool balanceCovers;
  };
  const std::vector<Case> cases = {
      {"501", false, false, false, false, GroupRole::none, true},
      {"502", false, true, false, false, GroupRole::none, true},
      {"503", true, false, false, false, GroupRole::none, false},
      {"504", false, false, true, false, GroupRole::none, true},
      {"505", false, false, false, true, GroupRole::owner, true},
      {"506", true, false, false, false, GroupRole::none, true},
      {"507", false, false, false, false, GroupRole::member, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.gid);
    // The bid names the member who is looking, and the role in the reply is that member's: 10001
    // owns 505, belongs to 507 and has no role in the others.
    const Json reply = replyOf(replies, "qzv.usergroup.item.get", {{"gid", row.gid}, {"bid", "10001"}});
    ASSERT_TRUE(reply.is_object());
    GroupRecord group(reply["userGroup"]);
    ASSERT_TRUE(group.exists());
    EXPECT_EQ(group.id(), row.gid);
    EXPECT_EQ(group.isPaid(), row.paid);
    EXPECT_EQ(group.needsApproval(), row.approval);
    EXPECT_EQ(group.isClosed(), row.closed);
    EXPECT_EQ(group.isOwnedBy("10001"), row.owned);
    EXPECT_EQ(group.role(), row.role);
    EXPECT_EQ(*balance > group.fee(), row.balanceCovers);
    EXPECT_FALSE(group.photos().empty());
    // The same group answers a lookup by its chat id.
    const Json byHx = replyOf(replies, "qzv.usergroup.item.get", {{"hid", group.hxId()}, {"bid", "10001"}});
    EXPECT_EQ(textAt(byHx["userGroup"], "group_id"), row.gid);
  }
  // An id without a group must not fall back to some other group's record.
  EXPECT_TRUE(replyOf(replies, "qzv.usergroup.item.get", {{"gid", "999"}})["userGroup"].is_null());
}

TEST(SampleGroupRepliesTest, EveryGroupActionHasAnAcceptedReply) {
  ReplyFolder replies(sampleData);
  for (const std::string method :
       {"qzv.group.member.add", "qzv.audit.group.add", "qzv.groupmember.prompt.set", "qzv.usergroup.item.del",
        "qzv.group.member.del", "qzv.groupmember.role.set", "qzv.user.contact.invite", "qzv.user.wechat.invite",
        "qzv.group.member.get", "qzv.user.group.get", "qzv.usergroup.item.search"}) {
    SCOPED_TRACE(method);
    // No fields are sent, so this reaches the reply a method gives whatever the request says.
    const Json reply = replyOf(replies, method, {});
    ASSERT_TRUE(reply.is_object());
    EXPECT_EQ(textAt(reply["msgInfo"], "msg"), "Success");
  }
  const Json roles = replyOf(replies, "qzv.group.member.get", {{"gid", "505"}})["groupRoleArray"];
  ASSERT_EQ(roles.size(), 3u);
}

}  // namespace
}  // namespace qzv::test
