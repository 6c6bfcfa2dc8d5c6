// Groups through a real server's rooms: what each style lets strangers,
// members and the owner do, applications, bans, leaving, removal and
// destruction, the subject, the member's own settings, group messages with
// their real senders, and what reaches a member who was signed out.
#include "platform/im/xmpp/XmppLink.h"
#include "platform/im/xmpp/XmppXml.h"
#include "tests/platform/im/GroupStyleRules.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <mutex>
#include <optional>

namespace qzv::test {
namespace {

// Alice is the owner throughout, because create() below makes its groups through her client. The
// others play invited members, strangers and applicants as a test needs.
const ImUserName alice("alice"), bob("bob"), carol("carol"), dave("dave");
// Used as the upper time bound when loading history, so no message is left out for being too new.
constexpr std::int64_t latest = std::numeric_limits<std::int64_t>::max();

bool has(const std::vector<ImUserName>& names, const ImUserName& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Compares ids alone, so a group still counts as present when its subject or occupants differ
// between two copies.
bool holds(const std::vector<ImGroup>& groups, const ImGroupId& id) {
  return std::any_of(groups.begin(), groups.end(), [&](const ImGroup& g) { return g.groupId == id; });
}

// GoogleTest builds a new fixture object for each test, so each has its own bed. Results arrive in
// two ways: through the callback of the operation a test started, which await() collects, and
// through the events a client records, which a test awaits with bed.waitFor before it reads them.
class XmppGroupTest : public ::testing::Test {
 protected:
  // Runs an asynchronous operation to its completion.
  template <class T, class Start>
  T await(Start start) {
    // The optional separates "no answer yet" from an answer that is itself a failure. For
    // ImFailure this matters most, since an empty one means success.
    std::optional<T> outcome;
    start([&](const T& result) { outcome = result; });
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // stand in a function that returns one. The same holds for the other helpers here that return
    // something.
    EXPECT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
    // A missing answer becomes an ordinary failed result, so the caller can go on with its own
    // checks. This requires that T can be built from an ImError, as both ImResult and ImFailure
    // can.
    return outcome ? *outcome : T(ImError::make(ImErrorCode::invalidInput, "never completed"));
  }
  // Fixes the callback's type as GroupDone, so the generic lambdas in the tests receive that type
  // whatever lambda await() passes in.
  ImResult<ImGroup> awaitGroup(const std::function<void(ImClient::GroupDone)>& start) {
    return await<ImResult<ImGroup>>(start);
  }
  // Alice has to be signed in before this is called. A failed creation is recorded as a test
  // failure and yields an empty ImGroup, so later steps of the test run on without a usable id.
  // The description is "about" in each group made here, which the style test reads back.
  ImGroup create(ImGroupStyle style, std::vector<ImUserName> invitees, std::string subject = "club") {
    auto group = awaitGroup([&](auto done) {
      // The invitees are moved out of the parameter, so the start function may run only once for
      // each call of create().
      bed.client("alice").im->createGroup(ImGroupDraft{subject, "about", std::move(invitees), "welcome!", style}, done);
    });
    EXPECT_TRUE(group.ok()) << (group ? "" : group.error().description);
    return group ? group.value() : ImGroup();
  }
  // A success turns into the value-initialised code instead of a call to error() on a result that
  // has none. That lets a test compare the outcome with the expected refusal in one line.
  static ImErrorCode codeOf(const ImResult<ImGroup>& result) { return result ? ImErrorCode{} : result.error().code; }
  // The client of `name` knows the group among its own.
  bool knows(XmppTestBed::Client& c, const ImGroupId& id) { return holds(c.im->joinedGroups(), id); }
  // An ok result means that the client accepted the message, not that the room has it: the tests
  // also send this way while the server is stopped. The returned message carries the id by which
  // copiesOf() later finds it in a store or in the archive.
  ImMessagePtr sendTo(XmppTestBed::Client& c, const ImGroupId& id, ImMessageBody body, Json ext = Json()) {
    auto sent = c.im->sendMessage(ImConversationId::withGroup(id), std::move(body), std::move(ext));
    EXPECT_TRUE(sent.ok()) << (sent ? "" : sent.error().description);
    return sent ? sent.value() : nullptr;
  }

  // The ids of the messages the room took, read from its archive by carol's
  // own link (she must be a member): each copy the room took is one entry.
  std::vector<std::string> archivedIds(const ImGroupId& id) {
    // The stanza handler adds ids while this thread is blocked waiting for the answer, so the two
    // sides share the list under a lock.
    std::mutex guard;
    std::vector<std::string> ids;
    XmppLink link(bed.server().settings(), "carol@qzv.test", XmppTestBed::password("carol"),
                  {{}, {}, [&](xmppxml::Stanza* stanza) {
                     using namespace xmppxml;
                     // An archive query is answered with one stanza for each stored message,
                     // wrapped as result, then forwarded, then the message itself. The id is read
                     // from the innermost one, the id its sender gave it. Stanzas without this
                     // wrapping leave message null and add nothing.
                     Stanza* result = child(stanza, "result", "urn:xmpp:mam:2");
                     Stanza* message = child(child(result, "forwarded", "urn:xmpp:forward:0"), "message");
                     std::lock_guard lock(guard);
                     if (message) ids.push_back(attribute(message, "id"));
                   }});
    EXPECT_EQ(link.open(), std::nullopt);
    std::promise<bool> answered;
    // The id in the stanza has to equal the name given to ask(), since that is how the answer
    // finds its question. The server sends the stored messages first and the closing result last,
    // so once the answer is in, the list is filled.
    link.ask("archive", "<iq type='set' id='archive' to='" + id.text() + "@conference.qzv.test'>"
             "<query xmlns='urn:xmpp:mam:2' queryid='archive'/></iq>",
             [&](xmppxml::Stanza* reply) { answered.set_value(reply && xmppxml::attribute(reply, "type") == "result"); });
    // The link answers every question, by its own deadline at the latest.
    EXPECT_TRUE(answered.get_future().get());
    link.close();
    std::lock_guard lock(guard);
    return ids;
  }
  // The group's messages in the client's store, oldest first.
  std::vector<std::string> storedIds(XmppTestBed::Client& c, const ImGroupId& id) {
    // The limit of 50 is far above the few messages a test sends, so a duplicate would show up as
    // well. A failed load gives an empty list, which a waiting test reads as "not there yet".
    auto history = c.im->loadMessagesBefore(ImConversationId::withGroup(id), 50, latest);
    std::vector<std::string> ids;
    if (history)
      for (const auto& message : history.value()) ids.push_back(message->id.text());
    return ids;
  }
  // A null message, as sendTo() returns after a failure, counts as 0 copies. An expected count of
  // 1 then fails instead of the test crashing on the pointer.
  static long copiesOf(const std::vector<std::string>& ids, const ImMessagePtr& message) {
    return message ? std::count(ids.begin(), ids.end(), message->id.text()) : 0;
  }

  XmppTestBed bed;
};

// Runs the same script once for each row of the shared rule table: bob is the invited member,
// carol the stranger, dave the one who gets added. The clients stay signed in across the rows, so
// lists and events from earlier rows are still around and each check looks for this row's group by
// its id.
TEST_F(XmppGroupTest, EachStyleDecidesWhoMayJoinApplyAndAdd) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  auto& c = bed.signedIn("carol");
  auto& d = bed.signedIn("dave");
  for (const auto& row : groupStyleRules) {
    // Puts the style's number into any failure message, since all rows fail on the same source
    // lines.
    SCOPED_TRACE(static_cast<int>(row.style));
    ImGroup group = create(row.style, {bob});
    EXPECT_EQ(group.isPublic, row.isPublic);
    EXPECT_EQ(group.owner, alice);
    // Bob counts as an occupant as soon as the group is made, before his own client has reported
    // it.
    EXPECT_TRUE(has(group.occupants, alice) && has(group.occupants, bob));
    // His client learns of the group on its own time. The steps below act as bob, so they must not
    // start earlier.
    ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));

    // The member reads the style back from the room as the server keeps it.
    auto seen = awaitGroup([&](auto done) { b.im->fetchGroupInfo(group.groupId, true, done); });
    ASSERT_TRUE(seen.ok()) << seen.error().description;
    EXPECT_EQ(seen.value().style, row.style);
    EXPECT_EQ(seen.value().owner, alice);
    EXPECT_EQ(seen.value().subject, "club");
    EXPECT_EQ(seen.value().description, "about");
    EXPECT_TRUE(has(seen.value().occupants, bob));

    // Carol is no member yet, so this must come before her attempt to join. A private group
    // answers her with a refusal for lack of permission, not with "no such group".
    auto info = awaitGroup([&](auto done) { c.im->fetchGroupInfo(group.groupId, false, done); });
    EXPECT_EQ(info.ok(), row.isPublic);
    if (!row.isPublic) {
      EXPECT_EQ(codeOf(info), ImErrorCode::permissionDenied);
    }
    // Fetching the list has to succeed for each style; what depends on the style is whether this
    // group is in it. Public groups of earlier rows may be listed as well, so the size says
    // nothing.
    auto publicList = await<ImResult<std::vector<ImGroup>>>([&](auto done) { c.im->fetchPublicGroups(done); });
    ASSERT_TRUE(publicList.ok());
    EXPECT_EQ(holds(publicList.value(), group.groupId), row.isPublic);

    // Where the style lets strangers in, carol is a member from here on, and the steps below meet
    // her as one.
    auto joined = awaitGroup([&](auto done) { c.im->joinPublicGroup(group.groupId, done); });
    EXPECT_EQ(joined.ok(), row.strangerJoins);
    if (row.strangerJoins) {
      EXPECT_TRUE(has(joined.value().occupants, carol));
      EXPECT_TRUE(knows(c, group.groupId));
    } else {
      EXPECT_EQ(codeOf(joined), ImErrorCode::permissionDenied);
    }

    // Drops what earlier rows left behind, so that the wait below cannot be satisfied by an old
    // application.
    a.events.applications.clear();
    auto applied = awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "club", "let me in", done); });
    // Three cases. If strangers may apply, the request reaches the owner with its reason. If they
    // may neither apply nor join, it is refused. If they may join at once, carol already did so
    // above, and the outcome of her application is left unchecked.
    if (row.strangerApplies) {
      EXPECT_TRUE(applied.ok());
      ASSERT_TRUE(bed.waitFor([&] { return !a.events.applications.empty(); }));
      EXPECT_EQ(a.events.applications[0].applicant, carol);
      EXPECT_EQ(a.events.applications[0].reason, "let me in");
    } else if (!row.strangerJoins) {
      EXPECT_EQ(codeOf(applied), ImErrorCode::permissionDenied);
    }

    auto byOccupant = awaitGroup([&](auto done) { b.im->addOccupantsAsync({dave}, group.groupId, "come along", done); });
    EXPECT_EQ(byOccupant.ok(), row.occupantAdds);
    if (!row.occupantAdds) {
      EXPECT_EQ(codeOf(byOccupant), ImErrorCode::permissionDenied);
    }
    // The owner may add dave under any style. Where bob was allowed to add him just before, this
    // adds a present member again, and that has to succeed too.
    auto byOwner = awaitGroup([&](auto done) { a.im->addOccupantsAsync({dave}, group.groupId, "come along", done); });
    ASSERT_TRUE(byOwner.ok()) << byOwner.error().description;
    EXPECT_TRUE(has(byOwner.value().occupants, dave));
    ASSERT_TRUE(bed.waitFor([&] { return knows(d, group.groupId); }));
  }
  // The list was last cleared inside the final row, so this holds as long as the table ends with a
  // style that takes no applications. Putting an approval style last would break it.
  EXPECT_TRUE(a.events.applications.empty());
}

TEST_F(XmppGroupTest, TheOwnerAcceptsOrRefusesApplications) {
  auto& a = bed.signedIn("alice");
  auto& c = bed.signedIn("carol");
  auto& d = bed.signedIn("dave");
  ImGroup group = create(ImGroupStyle::publicJoinNeedApproval, {}, "readers");
  // The applicant supplies the group's name, and carol gives a wrong one on purpose. Her empty
  // reason shows that an application needs none.
  ASSERT_TRUE(awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "fake name", "", done); }).ok());
  ASSERT_TRUE(awaitGroup([&](auto done) { d.im->applyJoinPublicGroup(group.groupId, "readers", "me too", done); }).ok());
  ASSERT_TRUE(bed.waitFor([&] { return a.events.applications.size() == 2; }));
  for (const auto& application : a.events.applications)
    EXPECT_EQ(application.groupName, "readers");  // the group's own name, not the applicant's

  // The outcome is an ImFailure, which is empty on success; hence the EXPECT_FALSE.
  auto accepted = await<ImFailure>([&](auto done) { a.im->acceptJoinApplicationAsync(group.groupId, "readers", carol, done); });
  EXPECT_FALSE(accepted) << accepted->description;
  // Carol's client has to take up the group by itself after the acceptance, with no further call
  // from her.
  ASSERT_TRUE(bed.waitFor([&] { return knows(c, group.groupId); }));
  auto info = awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); });
  EXPECT_TRUE(has(info.value().occupants, carol));

  auto refused =
      await<ImFailure>([&](auto done) { a.im->rejectJoinApplicationAsync(group.groupId, "readers", dave, "we are full", done); });
  EXPECT_FALSE(refused);
  // The refusal travels to dave with the owner's words, and his client must not list the group.
  ASSERT_TRUE(bed.waitFor([&] { return !d.events.refusals.empty(); }));
  EXPECT_EQ(d.events.refusals, std::vector<std::string>{"we are full"});
  EXPECT_FALSE(knows(d, group.groupId));

  // Refusing used the application up, so accepting dave afterwards finds no request to act on.
  auto again = await<ImFailure>([&](auto done) { a.im->acceptJoinApplicationAsync(group.groupId, "readers", dave, done); });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->code, ImErrorCode::noSuchRequest);
  // Dave has no open application at this point, yet carol hears permissionDenied and not
  // noSuchRequest: the right to decide is judged before the request is looked up.
  auto byMember = await<ImFailure>([&](auto done) { c.im->acceptJoinApplicationAsync(group.groupId, "readers", dave, done); });
  ASSERT_TRUE(byMember);
  EXPECT_EQ(byMember->code, ImErrorCode::permissionDenied);
  // A member applying again is told so.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "readers", "", done); })),
            ImErrorCode::alreadyExists);
}

TEST_F(XmppGroupTest, AMemberTheOwnerBlockedIsNotInvited) {
  auto& a = bed.signedIn("alice");
  // Two layers: the outer optional says that the callback came, the inner ImFailure whether it
  // brought an error. The two assertions below check them in that order.
  std::optional<ImFailure> blocking;
  a.im->blockBuddyAsync(carol, [&](const ImFailure& failure) { blocking = failure; });
  ASSERT_TRUE(bed.waitFor([&] { return blocking.has_value(); }));
  ASSERT_FALSE(*blocking);
  auto made = awaitGroup([&](auto done) {
    a.im->createGroup(ImGroupDraft{"club", "", {bob, carol}, "", ImGroupStyle::privateOnlyOwnerInvite}, done);
  });
  // One blocked invitee fails the whole creation, although nothing stands against bob.
  EXPECT_EQ(codeOf(made), ImErrorCode::blocked);
  // The refusal must leave nothing half made, so alice's own list has to be empty afterwards.
  auto mine = await<ImResult<std::vector<ImGroup>>>([&](auto done) { a.im->fetchMyGroups(done); });
  ASSERT_TRUE(mine.ok());
  EXPECT_TRUE(mine.value().empty());
}

TEST_F(XmppGroupTest, BannedMembersLeaveAndCannotComeBackUntilTheBanIsLifted) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::publicOpenJoin, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  // Bob is an ordinary member, and banning is not his to do, whoever the target is.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { b.im->blockOccupants({alice}, group.groupId, done); })),
            ImErrorCode::permissionDenied);

  // A ban does two things at once: it takes bob out of the occupants and puts him on the ban list.
  // Both have to show in the group that the call returns.
  auto banned = awaitGroup([&](auto done) { a.im->blockOccupants({bob}, group.groupId, done); });
  ASSERT_TRUE(banned.ok()) << banned.error().description;
  EXPECT_FALSE(has(banned.value().occupants, bob));
  EXPECT_TRUE(has(banned.value().bans, bob));
  // Bob's client is told with the same reason as for a plain removal. The ban itself shows only
  // when he tries to return.
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.leftGroups.empty(); }));
  EXPECT_EQ(b.events.leftGroups[0].second, ImGroupLeaveReason::removed);
  EXPECT_FALSE(knows(b, group.groupId));
  // The group is open to strangers, so nothing but the ban can stop him here, and the code is
  // blocked instead of permissionDenied.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { b.im->joinPublicGroup(group.groupId, done); })), ImErrorCode::blocked);
  // Not even the owner may add him while the ban stands; she has to lift it first.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->addOccupantsAsync({bob}, group.groupId, "back?", done); })),
            ImErrorCode::blocked);
  auto bans = await<ImResult<std::vector<ImUserName>>>([&](auto done) { a.im->fetchGroupBans(group.groupId, done); });
  ASSERT_TRUE(bans.ok());
  EXPECT_EQ(bans.value(), std::vector<ImUserName>{bob});

  // With the ban lifted, bob returns through an ordinary join, which the open style allows him
  // again.
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->unblockOccupants({bob}, group.groupId, done); }).ok());
  EXPECT_TRUE(awaitGroup([&](auto done) { b.im->joinPublicGroup(group.groupId, done); }).ok());
  EXPECT_TRUE(knows(b, group.groupId));
}

TEST_F(XmppGroupTest, AMemberCannotLiftABanByInviting) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateMemberCanInvite, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  // Carol was never in the group, so this also shows that someone can be banned in advance.
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->blockOccupants({carol}, group.groupId, done); }).ok());
  // The room would make anyone a member invites a member again, a banned one too.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { b.im->addOccupantsAsync({carol}, group.groupId, "come", done); })),
            ImErrorCode::blocked);
  // Read through the owner: the refused invitation must have made carol no occupant and must have
  // left her ban in place.
  auto info = awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); });
  ASSERT_TRUE(info.ok());
  EXPECT_FALSE(has(info.value().occupants, carol));
  EXPECT_EQ(info.value().bans, std::vector<ImUserName>{carol});
}

// The test above stops at bob's client. This one sends the invitation as raw stanzas, so the
// answer comes from the server's room itself.
TEST_F(XmppGroupTest, TheRoomItselfKeepsABannedMemberOutOfAnInvitation) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  auto& c = bed.signedIn("carol");
  ImGroup group = create(ImGroupStyle::privateMemberCanInvite, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->blockOccupants({carol}, group.groupId, done); }).ok());

  // Bob invites carol from a connection that skips the client's own check.
  const std::string room = group.groupId.text() + "@conference.qzv.test";
  // Atomic, because the link's stanza handler sets them while the test is waiting on them.
  std::atomic<bool> inRoom{false}, refused{false};
  XmppSettings settings = bed.server().settings();
  // A resource of its own lets this connection stand beside the one bob's client already has. Two
  // sessions of one account under the same resource would get in each other's way.
  settings.resource = "plain";
  XmppLink link(settings, "bob@qzv.test", XmppTestBed::password("bob"),
                {{}, {}, [&](xmppxml::Stanza* stanza) {
                   using namespace xmppxml;
                   // Stanzas of a room's occupants come from the room's address followed by a
                   // nickname, so the address is compared without that last part.
                   if (bare(attribute(stanza, "from")) != room) return;
                   // A presence without a type means "available" and shows that the entry worked;
                   // one of type error would not count. An error message from the room is the
                   // refusal the test is after.
                   if (named(stanza, "presence") && attribute(stanza, "type").empty()) inRoom = true;
                   if (named(stanza, "message") && attribute(stanza, "type") == "error") refused = true;
                 }});
  ASSERT_EQ(link.open(), std::nullopt);
  ASSERT_TRUE(link.send("<presence to='" + room + "/bob-plain'><x xmlns='http://jabber.org/protocol/muc'/></presence>"));
  // The invitation must wait for the entry. Otherwise the room could refuse it because bob is not
  // inside, and the test would pass for the wrong reason.
  ASSERT_TRUE(bed.waitFor([&] { return inRoom.load(); }));
  // A mediated invitation: it is addressed to the room and names carol inside, so the room decides
  // whether to pass it on.
  ASSERT_TRUE(link.send("<message to='" + room + "' id='inv'><x xmlns='http://jabber.org/protocol/muc#user'>"
                        "<invite to='carol@qzv.test'><reason>come</reason></invite></x></message>"));
  // Ends on either outcome. Should the room let carol in after all, the next line fails at once
  // instead of after the full waiting time.
  ASSERT_TRUE(bed.waitFor([&] { return refused.load() || knows(c, group.groupId); }));
  EXPECT_TRUE(refused.load());
  link.close();
  EXPECT_FALSE(knows(c, group.groupId));
  // The room's own lists settle it: carol is still banned and still no occupant.
  auto info = awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); });
  ASSERT_TRUE(info.ok());
  EXPECT_FALSE(has(info.value().occupants, carol));
  EXPECT_EQ(info.value().bans, std::vector<ImUserName>{carol});
}

TEST_F(XmppGroupTest, LeavingRemovingAndDestroyingTellTheRightPeople) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  auto& c = bed.signedIn("carol");
  ImGroup group = create(ImGroupStyle::privateMemberCanInvite, {bob, carol});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId) && knows(c, group.groupId); }));
  // One creation gives exactly one invitation, with no repeat for the same group.
  EXPECT_EQ(b.events.invitations.size(), 1u);

  // The owner cannot walk out of her group; ending it is done with destroyGroup further down.
  auto ownerLeaves = await<ImResult<ImGroupExit>>([&](auto done) { a.im->leaveGroup(group.groupId, done); });
  EXPECT_EQ(ownerLeaves.error().code, ImErrorCode::permissionDenied);
  auto carolLeaves = await<ImResult<ImGroupExit>>([&](auto done) { c.im->leaveGroup(group.groupId, done); });
  ASSERT_TRUE(carolLeaves.ok()) << carolLeaves.error().description;
  EXPECT_EQ(carolLeaves.value().reason, ImGroupLeaveReason::left);
  EXPECT_FALSE(knows(c, group.groupId));
  // Read from the owner's side, since carol's client forgetting the group would not prove that the
  // room has let her go.
  auto afterLeaving = awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); });
  EXPECT_FALSE(has(afterLeaving.value().occupants, carol));

  // The returned group already lacks bob, while his own client learns of it later through an
  // event, hence the wait.
  auto removed = awaitGroup([&](auto done) { a.im->removeOccupants({bob}, group.groupId, done); });
  ASSERT_TRUE(removed.ok()) << removed.error().description;
  EXPECT_FALSE(has(removed.value().occupants, bob));
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.leftGroups.empty(); }));
  EXPECT_EQ(b.events.leftGroups[0].second, ImGroupLeaveReason::removed);
  EXPECT_FALSE(knows(b, group.groupId));

  // Removal is no ban, so bob can be added again without lifting anything first.
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->addOccupantsAsync({bob}, group.groupId, "again", done); }).ok());
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  auto destroyed = await<ImResult<ImGroupExit>>([&](auto done) { a.im->destroyGroup(group.groupId, done); });
  ASSERT_TRUE(destroyed.ok()) << destroyed.error().description;
  EXPECT_EQ(destroyed.value().reason, ImGroupLeaveReason::destroyed);
  // The events pile up over the test: entry 0 is the earlier removal, entry 1 the destruction.
  ASSERT_TRUE(bed.waitFor([&] { return b.events.leftGroups.size() == 2; }));
  EXPECT_EQ(b.events.leftGroups[1].second, ImGroupLeaveReason::destroyed);
  EXPECT_FALSE(knows(b, group.groupId));
  EXPECT_FALSE(knows(a, group.groupId));
  EXPECT_TRUE(c.events.leftGroups.empty());  // her own leaving is no report
  // The owner gets "no such group" as well, so the room is gone from the server and not merely
  // from her list.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); })),
            ImErrorCode::noSuchGroup);
}

TEST_F(XmppGroupTest, GroupMessagesTravelBothWaysUnderTheirRealSenders) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));

  // The extension claims another sender; the room's real address wins.
  Json claim = {{"userName", "carol"}, {"nickname", "卡罗尔"}, {"goods", {{"price", "9.90"}}}};
  // The text holds the characters that XML reserves, besides letters outside ASCII. It has to
  // arrive exactly as written, so it must be escaped on the way out and restored on the way in.
  sendTo(a, group.groupId, ImMessageBody::makeText("大家好 <&'\">"), claim);
  // A second kind of body goes the other way, from member to owner, so that both directions and
  // both kinds are covered.
  sendTo(b, group.groupId, ImMessageBody::makeLocation(31.2304, 121.4737, "上海"), Json{{"kind", "place"}});
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.received.empty() && !a.events.received.empty(); }));

  const ImMessagePtr& text = b.events.received.back();
  // A room passes messages on under the room's address and a nickname, so the client has to work
  // out the user behind it.
  EXPECT_EQ(text->from, alice);
  EXPECT_EQ(text->conversation, ImConversationId::withGroup(group.groupId));
  EXPECT_EQ(text->body().text, "大家好 <&'\">");
  // The extension arrives whole, with its false userName and the nested goods. It is delivered as
  // data and has no say in who the sender is.
  EXPECT_EQ(text->ext(), claim);
  const ImMessagePtr& place = a.events.received.back();
  EXPECT_EQ(place->from, bob);
  EXPECT_EQ(place->conversation, ImConversationId::withGroup(group.groupId));
  EXPECT_EQ(place->body().address, "上海");
  EXPECT_EQ(place->ext(), (Json{{"kind", "place"}}));
  EXPECT_EQ(a.events.received.size(), 1u);  // one's own messages do not come back

  // A stranger cannot write into the group.
  auto& c = bed.signedIn("carol");
  // The return value is not looked at, because the room's refusal arrives later as a send error.
  c.im->sendMessage(ImConversationId::withGroup(group.groupId), ImMessageBody::makeText("hi"), Json());
  ASSERT_TRUE(bed.waitFor([&] { return !c.events.sendErrors.empty(); }));
  // Makes sure that the recorded entry holds an error before the next line reads its code.
  ASSERT_TRUE(c.events.sendErrors[0]);
  EXPECT_EQ(c.events.sendErrors[0]->code, ImErrorCode::permissionDenied);
}

TEST_F(XmppGroupTest, OnlyMembersWriteIntoAGroupAndEachUnderTheirRealAddress) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::publicOpenJoin, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  // Carol's own client enters the open room under a nickname of her choice, without joining the group.
  XmppLink carolsLink(bed.server().settings(), "carol@qzv.test", XmppTestBed::password("carol"), {});
  ASSERT_EQ(carolsLink.open(), std::nullopt);
  std::string room = group.groupId.text() + "@conference.qzv.test";
  // Sends a group message as a bare stanza, past all checks of the client. Its extension names
  // alice as the sender, to go with the borrowed nickname below.
  auto say = [&](const std::string& id, const std::string& text) {
    return carolsLink.send("<message type='groupchat' to='" + room + "' id='" + id + "'><body>" + text +
                      "</body><ext xmlns='urn:qzv:im:ext'>{\"userName\":\"alice\"}</ext></message>");
  };
  ASSERT_TRUE(carolsLink.send("<presence to='" + room + "/alice-the-owner'><x xmlns='http://jabber.org/protocol/muc'/></presence>"));
  // Nothing waits for this message to be dropped. The room handles one sender's stanzas in order,
  // so if it were passed on, it would reach bob ahead of "member1".
  ASSERT_TRUE(say("visitor1", "a visitor speaks"));
  // Registered with the room, she is a member.
  ASSERT_TRUE(carolsLink.send("<iq type='set' id='r1' to='" + room + "'><query xmlns='jabber:iq:register'>"
                         "<x xmlns='jabber:x:data' type='submit'><field var='FORM_TYPE'>"
                         "<value>http://jabber.org/protocol/muc#register</value></field>"
                         "<field var='muc#register_roomnick'><value>alice-the-owner</value></field></x></query></iq>"));
  // The registration's answer is not awaited either: sent earlier over the same link, it is dealt
  // with before this message.
  ASSERT_TRUE(say("member1", "a member speaks"));
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.received.empty(); }));
  // Exactly one message, so the visitor's words were not delivered; the id below confirms which of
  // the two it is.
  ASSERT_EQ(b.events.received.size(), 1u);
  const ImMessagePtr& heard = b.events.received.front();
  EXPECT_EQ(heard->id.text(), "member1");
  EXPECT_EQ(heard->from, carol);  // neither the nickname nor the extension's claim
  EXPECT_EQ(heard->ext(), (Json{{"userName", "alice"}}));
  // Alice, whose name was borrowed twice, has to hear the message under carol's name as well.
  ASSERT_TRUE(bed.waitFor([&] { return !a.events.received.empty(); }));
  ASSERT_EQ(a.events.received.size(), 1u);
  EXPECT_EQ(a.events.received.front()->from, carol);
}

TEST_F(XmppGroupTest, RoomsAreEnteredAgainAfterTheServerComesBack) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  bed.server().stop();
  auto both = [&](ImConnectionState state) {
    return a.im->connectionState() == state && b.im->connectionState() == state;
  };
  // Both clients must have noticed the stop. Before that, a message could still go out on a
  // connection that is already dead, which is not the case meant here.
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::disconnected); }));
  // Accepted while there is no connection: bob's client keeps the message and has to send it
  // later.
  sendTo(b, group.groupId, ImMessageBody::makeText("written while down"));

  ASSERT_TRUE(bed.server().start()) << bed.server().problem();
  // No test step signs anyone in again, so the clients find their way back by themselves.
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::connected); }));
  // This needs bob's client to be back in the room and to have sent the message it kept. The
  // message after it tests the opposite direction.
  ASSERT_TRUE(bed.waitFor([&] { return !a.events.received.empty(); }));
  EXPECT_EQ(a.events.received.front()->body().text, "written while down");
  EXPECT_EQ(a.events.received.front()->from, bob);
  sendTo(a, group.groupId, ImMessageBody::makeText("back again"));
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.received.empty(); }));
  EXPECT_EQ(b.events.received.front()->body().text, "back again");
}

TEST_F(XmppGroupTest, AnApplicationWaitsForTheOwnerToSignIn) {
  bed.signedIn("alice");
  auto& c = bed.signedIn("carol");
  ImGroup group = create(ImGroupStyle::publicJoinNeedApproval, {}, "readers");
  // From here alice has a new client that is not signed in, while the group stays on the server.
  // The reference from the first sign-in is therefore not kept.
  auto& owner = bed.reinstall("alice");
  // The application succeeds with no owner present to receive it, so it has to be stored until she
  // comes.
  ASSERT_TRUE(awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "readers", "me please", done); }).ok());

  ASSERT_TRUE(owner.im->login(alice, XmppTestBed::password("alice")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return !owner.events.applications.empty(); }));
  EXPECT_EQ(owner.events.applications[0].applicant, carol);
  EXPECT_EQ(owner.events.applications[0].reason, "me please");
  // The new install did not make this group itself, and still it must be able to decide on the
  // application.
  auto accepted = await<ImFailure>([&](auto done) { owner.im->acceptJoinApplicationAsync(group.groupId, "readers", carol, done); });
  EXPECT_FALSE(accepted);
  ASSERT_TRUE(bed.waitFor([&] { return knows(c, group.groupId); }));
}

TEST_F(XmppGroupTest, AMemberSignedOutGetsTheInvitationAndTheMissedMessagesAtTheNextSignIn) {
  auto& a = bed.signedIn("alice");
  // Bob has not signed in yet, so both the invitation and the message that follows have to wait
  // for him.
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob}, "while away");
  sendTo(a, group.groupId, ImMessageBody::makeText("you missed this"), Json{{"n", 1}});

  auto& b = bed.signedIn("bob");
  // Waits for both, because the two may not show up at the same moment.
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId) && !b.events.received.empty(); }));
  ASSERT_EQ(b.events.invitations.size(), 1u);
  EXPECT_EQ(b.events.invitations[0].groupId, group.groupId);
  EXPECT_EQ(b.events.invitations[0].subject, "while away");
  EXPECT_EQ(b.events.received.back()->from, alice);
  EXPECT_EQ(b.events.received.back()->body().text, "you missed this");
  EXPECT_EQ(b.events.received.back()->ext(), (Json{{"n", 1}}));

  // A new install finds the group again, and the room's history.
  auto& fresh = bed.reinstall("bob");
  ASSERT_TRUE(fresh.im->login(bob, XmppTestBed::password("bob")).ok());
  // Shows that the list of groups is kept on the server, since this install starts without one of
  // its own.
  auto mine = await<ImResult<std::vector<ImGroup>>>([&](auto done) { fresh.im->fetchMyGroups(done); });
  ASSERT_TRUE(mine.ok());
  EXPECT_TRUE(holds(mine.value(), group.groupId));
  ASSERT_TRUE(bed.waitFor([&] { return !fresh.events.received.empty(); }));
  // The limit of 10 leaves room for a duplicate to show, so the size of exactly 1 below means that
  // the history was taken over once.
  auto history = fresh.im->loadMessagesBefore(ImConversationId::withGroup(group.groupId), 10, latest);
  ASSERT_TRUE(history.ok());
  ASSERT_EQ(history.value().size(), 1u);
  EXPECT_EQ(history.value()[0]->from, alice);
  EXPECT_TRUE(fresh.events.invitations.empty());  // a known group is no new invitation
}

TEST_F(XmppGroupTest, DestroyingAndRemovingReachAMemberAtTheNextSignIn) {
  auto& a = bed.signedIn("alice");
  // Three groups of different styles for three fates: one is destroyed, one loses bob, and one
  // stays untouched as the control.
  ImGroup gone = create(ImGroupStyle::privateOnlyOwnerInvite, {bob}, "gone");
  ImGroup dropped = create(ImGroupStyle::publicOpenJoin, {bob}, "dropped");
  ImGroup kept = create(ImGroupStyle::privateMemberCanInvite, {bob}, "kept");
  auto& b = bed.signedIn("bob");
  ASSERT_TRUE(bed.waitFor([&] {
    return knows(b, gone.groupId) && knows(b, dropped.groupId) && knows(b, kept.groupId);
  }));

  // Bob's next install signs in after the owner destroyed one group and removed him from another.
  auto& fresh = bed.reinstall("bob");
  // Both changes happen before the new install signs in, so it cannot hear of them live and must
  // find out when it looks at its rooms.
  ASSERT_TRUE(await<ImResult<ImGroupExit>>([&](auto done) { a.im->destroyGroup(gone.groupId, done); }).ok());
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->removeOccupants({bob}, dropped.groupId, done); }).ok());
  ASSERT_TRUE(fresh.im->login(bob, XmppTestBed::password("bob")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return fresh.events.leftGroups.size() == 2; }));
  // The two reports may come in either order, so the expected reason is chosen by the group's id
  // and not by position.
  for (const auto& [group, reason] : fresh.events.leftGroups)
    EXPECT_EQ(reason, group.groupId == gone.groupId ? ImGroupLeaveReason::destroyed : ImGroupLeaveReason::removed);
  auto mine = await<ImResult<std::vector<ImGroup>>>([&](auto done) { fresh.im->fetchMyGroups(done); });
  ASSERT_TRUE(mine.ok());
  // Only the untouched group may remain; both others must be gone from the list kept on the
  // server.
  ASSERT_EQ(mine.value().size(), 1u);
  EXPECT_EQ(mine.value()[0].groupId, kept.groupId);
  // Entering the destroyed room again did not bring it back.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->fetchGroupInfo(gone.groupId, true, done); })),
            ImErrorCode::noSuchGroup);
}

TEST_F(XmppGroupTest, AKeptGroupWhoseRoomIsNoMoreIsNotMadeAgain) {
  // Bob's list names a room the server no longer has (its trace expired): entering it would make it anew.
  XmppSettings settings = bed.server().settings();
  // Its own resource keeps this preparing connection apart from the one bob's client opens later.
  settings.resource = "setup";
  XmppLink bobsLink(settings, "bob@qzv.test", XmppTestBed::password("bob"), {});
  ASSERT_EQ(bobsLink.open(), std::nullopt);
  // Set from the link's callback, true only for an answer of type result. Without a stored
  // bookmark the test would prove nothing, so it is asserted before going on.
  std::promise<bool> stored;
  bobsLink.ask("b1",
               "<iq type='set' id='b1'><query xmlns='jabber:iq:private'><storage xmlns='storage:bookmarks'>"
               "<conference jid='vanished@conference.qzv.test' autojoin='true'/></storage></query></iq>",
               [&](xmppxml::Stanza* reply) { stored.set_value(reply && xmppxml::attribute(reply, "type") == "result"); });
  // The link answers every ask by its own deadline.
  ASSERT_TRUE(stored.get_future().get());
  bobsLink.close();

  // Bob's first sign-in of the test, made after the bookmark is in place, so his client reads the
  // prepared list.
  auto& b = bed.signedIn("bob");
  ASSERT_TRUE(bed.waitFor([&] { return !b.events.leftGroups.empty(); }));
  EXPECT_EQ(b.events.leftGroups[0].first.groupId, ImGroupId("vanished"));
  EXPECT_EQ(b.events.leftGroups[0].second, ImGroupLeaveReason::destroyed);
  auto mine = await<ImResult<std::vector<ImGroup>>>([&](auto done) { b.im->fetchMyGroups(done); });
  ASSERT_TRUE(mine.ok());
  // The entry must leave the list as well, or each later sign-in would come upon it again.
  EXPECT_TRUE(mine.value().empty());
  // Another user asks the server for the room. Had bob's client entered it, the server would have
  // created it and this would find a group.
  auto& a = bed.signedIn("alice");
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->fetchGroupInfo(ImGroupId("vanished"), true, done); })),
            ImErrorCode::noSuchGroup);
}

TEST_F(XmppGroupTest, RenamingIgnoringPushesAndBlockingAreTheMembersOwn) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob}, "old name");
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));

  // Tried before the owner's change, so the name she sets cannot be mixed up with bob's attempt.
  auto byMember = awaitGroup([&](auto done) { b.im->changeGroupSubjectAsync("taken over", group.groupId, done); });
  EXPECT_EQ(codeOf(byMember), ImErrorCode::permissionDenied);
  auto renamed = awaitGroup([&](auto done) { a.im->changeGroupSubjectAsync("new name", group.groupId, done); });
  ASSERT_TRUE(renamed.ok()) << renamed.error().description;
  EXPECT_EQ(renamed.value().subject, "new name");
  // Reads bob's local copy, which must follow the owner's change without a fetch. The fetch
  // afterwards checks the same name on the server.
  ASSERT_TRUE(bed.waitFor([&] { return b.im->groupWithId(group.groupId).subject == "new name"; }));
  auto info = awaitGroup([&](auto done) { b.im->fetchGroupInfo(group.groupId, false, done); });
  EXPECT_EQ(info.value().subject, "new name");

  // The answer is the member's full list of ignored groups, here with this one entry.
  auto ignored = await<ImResult<std::vector<ImGroupId>>>([&](auto done) { b.im->ignoreGroupPush(group.groupId, true, done); });
  ASSERT_TRUE(ignored.ok());
  EXPECT_EQ(ignored.value(), std::vector<ImGroupId>{group.groupId});
  EXPECT_FALSE(b.im->groupWithId(group.groupId).isPushEnabled);
  // The setting is bob's alone and must not appear with alice.
  EXPECT_TRUE(a.im->ignoredGroupIds().empty());
  sendTo(a, group.groupId, ImMessageBody::makeText("news"));
  ASSERT_TRUE(bed.waitFor([&] { return b.events.received.size() == 1; }));  // ignored still delivers

  // The owner may not block her own group; a member may.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->blockGroup(group.groupId, done); })), ImErrorCode::permissionDenied);
  auto blocked = awaitGroup([&](auto done) { b.im->blockGroup(group.groupId, done); });
  ASSERT_TRUE(blocked.ok());
  EXPECT_TRUE(blocked.value().isBlocked);
  sendTo(a, group.groupId, ImMessageBody::makeText("unheard"));
  // The server keeps the order of one sender's stanzas: once this arrives, so did the group message.
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withUser(bob), ImMessageBody::makeText("after"), Json()).ok());
  // Bob's messages so far are "news" and "after". The size of 2, with "after" checked at index 1
  // below, shows that "unheard" did not get through.
  ASSERT_TRUE(bed.waitFor([&] { return b.events.received.size() == 2; }));
  auto unblocked = awaitGroup([&](auto done) { b.im->unblockGroup(group.groupId, done); });
  EXPECT_FALSE(unblocked.value().isBlocked);
  sendTo(a, group.groupId, ImMessageBody::makeText("heard"));
  // The third message is "heard". Had unblocking brought "unheard" in late, it would have taken
  // this place or come last.
  ASSERT_TRUE(bed.waitFor([&] { return b.events.received.size() == 3; }));
  EXPECT_EQ(b.events.received[1]->body().text, "after");
  EXPECT_EQ(b.events.received.back()->body().text, "heard");
}

TEST_F(XmppGroupTest, AGroupMessageWrittenWhileTheServerIsDownSurvivesARestartAndGoesOnce) {
  auto& a = bed.signedIn("alice");
  // No reference to bob's client is kept, because restart() further down replaces it. Until then
  // it is looked up by name each time.
  bed.signedIn("bob");
  // Carol is invited only so that archivedIds() can read the room's archive as a member; her
  // client is never signed in.
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob, carol});
  ASSERT_TRUE(bed.waitFor([&] { return knows(bed.client("bob"), group.groupId); }));
  bed.server().stop();
  // Waits until bob's client knows that it is offline, so the message is written into the gap and
  // not onto a dying connection.
  ASSERT_TRUE(bed.waitFor([&] { return bed.client("bob").im->connectionState() == ImConnectionState::disconnected; }));
  ImMessagePtr kept = sendTo(bed.client("bob"), group.groupId, ImMessageBody::makeText("written before the restart"));
  ASSERT_TRUE(kept);
  // Handed to the transport: a client that ends drops the work it has not started.
  bed.client("bob").im->waitForTransport();

  // Bob's client ends before the server is back; a new one starts over the same folder.
  auto& b = bed.restart("bob");
  ASSERT_TRUE(bed.server().start()) << bed.server().problem();
  ASSERT_TRUE(b.im->login(bob, XmppTestBed::password("bob")).ok());
  // The new client was never told to send this message, so its arrival shows that it was found in
  // the folder and sent from there.
  ASSERT_TRUE(bed.waitFor([&] { return copiesOf(storedIds(a, group.groupId), kept) == 1; }));
  ImMessagePtr later = sendTo(b, group.groupId, ImMessageBody::makeText("after the restart"));
  ASSERT_TRUE(bed.waitFor([&] { return copiesOf(storedIds(a, group.groupId), later) == 1; }));
  // The room took each once: a second copy of the kept message would come before the later one.
  auto took = archivedIds(group.groupId);
  // Alice's store shows what reached her client; the archive shows what the room accepted. The
  // second is the one that would reveal a message sent twice.
  EXPECT_EQ(copiesOf(took, kept), 1);
  EXPECT_EQ(copiesOf(took, later), 1);
}

TEST_F(XmppGroupTest, AGroupMessageTheRoomConfirmedIsNotSentAgainAfterAReconnection) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob, carol});
  ASSERT_TRUE(bed.waitFor([&] { return knows(b, group.groupId); }));
  ImMessagePtr first = sendTo(b, group.groupId, ImMessageBody::makeText("before the stop"));
  // Makes sure the room has passed the message on before the server stops, so that this is about a
  // delivered message and not a kept one.
  ASSERT_TRUE(bed.waitFor([&] { return copiesOf(storedIds(a, group.groupId), first) == 1; }));
  // The room answers bob in order: with the group read back, the confirmation came too.
  ASSERT_TRUE(awaitGroup([&](auto done) { b.im->fetchGroupInfo(group.groupId, false, done); }).ok());

  bed.server().stop();
  auto both = [&](ImConnectionState state) {
    return a.im->connectionState() == state && b.im->connectionState() == state;
  };
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::disconnected); }));
  ASSERT_TRUE(bed.server().start()) << bed.server().problem();
  // Both clients reconnect on their own. This is the moment at which bob's client could wrongly
  // send the first message again.
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::connected); }));
  // Serves as a marker: a repeat made on reconnecting would go out ahead of this later message, so
  // once alice has it, the archive can be counted.
  ImMessagePtr second = sendTo(b, group.groupId, ImMessageBody::makeText("after the return"));
  ASSERT_TRUE(bed.waitFor([&] { return copiesOf(storedIds(a, group.groupId), second) == 1; }));

  auto took = archivedIds(group.groupId);
  // One entry for each: the stop and the return neither repeated the first message nor lost the
  // second.
  EXPECT_EQ(copiesOf(took, first), 1);
  EXPECT_EQ(copiesOf(took, second), 1);
}

}  // namespace
}  // namespace qzv::test
