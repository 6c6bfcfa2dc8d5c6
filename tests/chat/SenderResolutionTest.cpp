/*
 * Checks whose picture and nick a chat row shows at three moments: when a message is loaded,
 * added, or shown again. ChatSenderResolver picks from the own record, the chat's record and the
 * message's extension, and which of these count depends on the moment. One table runs through the
 * combinations; a second test settles what happens with several matches or with records that have
 * no id.
 */
#include "chat/ChatSenderResolver.h"
#include "tests/chat/ChatFixture.h"

#include <optional>

namespace qzv::test {
namespace {

Json member(const char* hxid, const char* nick, const char* avatar) {
  Json record = {{"user_hxid", hxid}, {"user_nick", nick}, {"user_id", 1}};
  record["user_imgs"] = avatar ? Json::array({{{"img_url", avatar}}}) : Json::array();
  return record;
}

// The ids are written in mixed case here while the senders in the table are mostly lower case, so
// "me" has to match "Me" and "peer" has to match "PEER".
const Json kOwn = member("Me", "我", "own.png");
const Json kAlice = member("Alice", "爱丽丝", "alice.png");
const Json kCarol = member("carol", "卡罗", "carol.png");
const Json kEve = member("eve", "伊芙", "eve.png");
const Json kPeer = member("PEER", "朋友", "peer.png");
// The second member has a role but no user, an entry the resolver must get past.
const Json kGroup = {{"hx_group_id", "g1"}, {"group_name", "跑步"},
                     {"group_members", Json::array({{{"user", kAlice}}, {{"role", 3}}})}};

enum class Moment { loaded, added, shown };
// noUserData stands for a chat whose record is null.
enum class Chat { group, oneToOne, noUserData };

struct Case {
  const char* what;
  Moment moment;
  Chat chat;
  const char* sender;
  Json ext;
  // The two results differ when nobody matches: the avatar is then nullopt, the nick an empty
  // string.
  std::optional<std::string> avatar;
  std::string nick;
  // What the row had before it was shown again.
  std::optional<std::string> priorAvatar = std::nullopt;
  std::optional<std::string> priorNick = std::nullopt;
};

// Alice is the group's one member here, so any other sender can be found just through userModel.
Json groupExt(const Json& userModel) {
  return {{"groupData", {{"hx_group_id", "g1"}, {"group_members", Json::array({{{"user", kAlice}}})}}},
          {"userModel", userModel}};
}

Json oneToOneExt(const Json& partner) { return {{"userData", Json::array({kOwn, partner})}}; }

class SenderResolutionTest : public ChatFixture {};

TEST_F(SenderResolutionTest, EachMomentFindsTheRealSendersRecord) {
  // The same id as kPeer in other case, with another nick and picture. It shows that an added
  // message takes the partner from its extension.
  const Json partner2 = member("peer", "朋友2", "peer2.png");
  // A loaded message falls back to userModel when that is the sender, but not without a chat
  // record, where just the own record counts. An added one needs an extension, even for an own
  // message. A shown one in a group keeps an earlier find: carol stays carol though the extension
  // names eve. In a one-to-one chat a third member loses hers.
  const Case cases[] = {
      {"loaded, group, own", Moment::loaded, Chat::group, "me", groupExt(kEve), "own.png", "我"},
      {"loaded, group, member (case differs)", Moment::loaded, Chat::group, "alice", Json(), "alice.png", "爱丽丝"},
      {"loaded, group, extension of the sender", Moment::loaded, Chat::group, "carol", groupExt(kCarol), "carol.png",
       "卡罗"},
      {"loaded, group, extension of another", Moment::loaded, Chat::group, "dave", groupExt(kEve), std::nullopt, ""},
      {"loaded, one-to-one, partner", Moment::loaded, Chat::oneToOne, "peer", Json(), "peer.png", "朋友"},
      {"loaded, one-to-one, third member", Moment::loaded, Chat::oneToOne, "carol", Json(), std::nullopt, ""},
      {"loaded, one-to-one, extension of the sender", Moment::loaded, Chat::oneToOne, "carol", groupExt(kCarol),
       "carol.png", "卡罗"},
      {"loaded, no record, own", Moment::loaded, Chat::noUserData, "ME", Json(), "own.png", "我"},
      {"loaded, no record, no fallback", Moment::loaded, Chat::noUserData, "carol", groupExt(kCarol), std::nullopt,
       ""},
      {"added, no extension, even own", Moment::added, Chat::group, "me", Json(), std::nullopt, ""},
      {"added, group, own", Moment::added, Chat::group, "me", groupExt(kEve), "own.png", "我"},
      {"added, group, member of the extension", Moment::added, Chat::group, "alice", groupExt(kEve), "alice.png",
       "爱丽丝"},
      {"added, group, extension of the sender", Moment::added, Chat::group, "carol", groupExt(kCarol), "carol.png",
       "卡罗"},
      {"added, group, extension of another", Moment::added, Chat::group, "dave", groupExt(kEve), std::nullopt, ""},
      {"added, one-to-one, partner of the extension", Moment::added, Chat::oneToOne, "peer", oneToOneExt(partner2),
       "peer2.png", "朋友2"},
      {"added, one-to-one, third member", Moment::added, Chat::oneToOne, "carol", oneToOneExt(kPeer), std::nullopt,
       ""},
      {"shown, group, member", Moment::shown, Chat::group, "alice", Json(), "alice.png", "爱丽丝"},
      {"shown, group, keeps what it found", Moment::shown, Chat::group, "carol", groupExt(kEve), "carol.png", "卡罗",
       "carol.png", "卡罗"},
      {"shown, group, rebuilt row falls back", Moment::shown, Chat::group, "carol", groupExt(kCarol), "carol.png",
       "卡罗"},
      {"shown, group, rebuilt row, another's extension", Moment::shown, Chat::group, "carol", groupExt(kEve),
       std::nullopt, ""},
      {"shown, one-to-one, partner", Moment::shown, Chat::oneToOne, "Peer", Json(), "peer.png", "朋友"},
      {"shown, one-to-one, third member loses the earlier", Moment::shown, Chat::oneToOne, "carol", groupExt(kCarol),
       std::nullopt, "", "carol.png", "卡罗"},
      {"shown, no record", Moment::shown, Chat::noUserData, "peer", oneToOneExt(kPeer), std::nullopt, ""},
  };
  for (const Case& c : cases) {
    bool group = c.chat == Chat::group;
    MessageModelPtr m = model(ImMessageBody::makeText("x"), c.sender, group);
    m->username = c.sender;
    // Set on the finished model's message, before the resolver runs, since the resolver reads the
    // extension from there.
    m->message->setExt(c.ext);
    m->headImageURL = c.priorAvatar;
    m->nickName = c.priorNick;
    const Json userData = c.chat == Chat::group ? kGroup : c.chat == Chat::oneToOne ? kPeer : Json();
    switch (c.moment) {
      case Moment::loaded: ChatSenderResolver::resolveLoaded(*m, kOwn, userData); break;
      // No chat record is passed at this moment, so the extension has to supply the group members
      // or the partner.
      case Moment::added: ChatSenderResolver::resolveAdded(*m, kOwn); break;
      case Moment::shown: ChatSenderResolver::resolveShown(*m, kOwn, userData); break;
    }
    EXPECT_EQ(m->headImageURL, c.avatar) << c.what;
    // A nick without a match is an empty string that is present, not nullopt, even where the row
    // had one before.
    EXPECT_EQ(m->nickName, std::optional<std::string>(c.nick)) << c.what;
  }
}

// Alice and ALICE both match the sender "alice", and the later one wins, giving alice2.png. The
// third added member has no user_hxid; a sender with an empty name must not match it, so the nick
// stays empty and does not become 无名.
TEST_F(SenderResolutionTest, TheLastMatchingCandidateWinsAndNamelessOnesNeverMatch) {
  Json group = kGroup;
  group["group_members"].push_back({{"user", member("ALICE", "爱丽丝二", "alice2.png")}});
  group["group_members"].push_back({{"user", {{"user_nick", "无名"}, {"user_imgs", Json::array()}}}});
  MessageModelPtr m = model(ImMessageBody::makeText("x"), "alice", true);
  ChatSenderResolver::resolveLoaded(*m, kOwn, group);
  EXPECT_EQ(m->headImageURL, std::optional<std::string>("alice2.png"));
  EXPECT_EQ(m->nickName, std::optional<std::string>("爱丽丝二"));
  MessageModelPtr nameless = model(ImMessageBody::makeText("x"), "", true);
  ChatSenderResolver::resolveLoaded(*nameless, kOwn, group);
  EXPECT_EQ(nameless->nickName, std::optional<std::string>(""));
}

}  // namespace
}  // namespace qzv::test
