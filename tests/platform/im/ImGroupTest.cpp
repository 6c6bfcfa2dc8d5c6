/*
 * Checks the rules of groups with up to four clients: what each style permits, applications, bans,
 * leaving and destroying, a member's own settings, and who receives a message. Groups come from
 * create(), which acts through alice's client and so makes her the owner; she has to be signed in
 * first. Operations that answer through a callback go through await, which runs the bed until the
 * result is there. What other members notice arrives later as events or as a changed group list,
 * so the tests wait for it, often with learns(), before they act as that member.
 */
#include "platform/core/SerialQueue.h"
#include "tests/platform/im/GroupStyleRules.h"
#include "tests/platform/im/ImBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>

namespace qzv::test {
namespace {

const ImUserName alice("alice"), bob("bob"), carol("carol"), dave("dave");

bool has(const std::vector<ImUserName>& names, const ImUserName& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class ImGroupTest : public ImBedTest {
 protected:
  // Runs an asynchronous operation to its completion.
  template <class T, class Start>
  T await(Start start) {
    // Stays empty until the callback has run, so waitFor can tell "no answer yet" from an answer
    // that is an error.
    std::optional<T> outcome;
    start([&](const T& result) { outcome = result; });
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
    // returning T cannot do.
    EXPECT_TRUE(bed().waitFor([&] { return outcome.has_value(); }));
    // Without an answer the caller still gets a T holding an error, so T must be constructible
    // from an ImError, as the ImResult types used here are.
    return outcome ? *outcome : T(ImError::make(ImErrorCode::invalidInput, "never completed"));
  }
  // The std::function parameter settles the type of `done`, so tests can pass a lambda with an
  // auto parameter and need not name the result type.
  ImResult<ImGroup> awaitGroup(const std::function<void(ImClient::GroupDone)>& start) {
    return await<ImResult<ImGroup>>(start);
  }
  // Creates the group as alice. The invitees are moved into the draft inside the lambda, so it may
  // run only once, which await respects. A failed creation is reported and gives an empty ImGroup.
  ImGroup create(ImGroupStyle style, std::vector<ImUserName> invitees, std::string subject = "club") {
    auto group = awaitGroup([&](auto done) {
      bed().client("alice").im->createGroup(ImGroupDraft{subject, "about", std::move(invitees), "welcome!", style}, done);
    });
    EXPECT_TRUE(group.ok());
    return group ? group.value() : ImGroup();
  }
  // Reads error() only from a failed result; a success gives the enum's zero value.
  static ImErrorCode codeOf(const ImResult<ImGroup>& result) {
    return result ? ImErrorCode{} : result.error().code;
  }
  // Waits until the client of `name` knows the group among its own, as after its invitation.
  bool learns(const std::string& name, const ImGroupId& id) {
    // This does not sign anyone in, so the named client must already be signed in to hear of the
    // group.
    auto& client = bed().client(name);
    return bed().waitFor([&] {
      // Fetched anew on every poll and kept in a local, so that begin() and end() belong to the
      // same list.
      auto groups = client.im->joinedGroups();
      return std::any_of(groups.begin(), groups.end(), [&](const ImGroup& g) { return g.groupId == id; });
    });
  }
};

TEST_P(ImGroupTest, WhatEachStyleLetsStrangersOccupantsAndTheOwnerDo) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  auto& c = bed().signedIn("carol");
  bed().signedIn("dave");
  for (const auto& row : groupStyleRules) {
    // Adds the style's number to each failure, since all rows run in one test.
    SCOPED_TRACE(static_cast<int>(row.style));
    // Every row gets a new group with bob as occupant. Carol stays the stranger, and dave is kept
    // outside for the adding at the end.
    ImGroup group = create(row.style, {bob});
    EXPECT_EQ(group.isPublic, row.isPublic);
    EXPECT_EQ(group.owner, alice);
    EXPECT_TRUE(has(group.occupants, alice) && has(group.occupants, bob));
    // Bob's client has to know the group before he tries to add dave to it below.
    ASSERT_TRUE(learns("bob", group.groupId));

    // Carol is still outside here, so both the info and the public list show what a stranger sees.
    // Asking after the join would test an occupant's view in the open styles.
    auto info = awaitGroup([&](auto done) { c.im->fetchGroupInfo(group.groupId, false, done); });
    EXPECT_EQ(info.ok(), row.isPublic);
    auto publicList = await<ImResult<std::vector<ImGroup>>>([&](auto done) { c.im->fetchPublicGroups(done); });
    bool listed = std::any_of(publicList.value().begin(), publicList.value().end(),
                              [&](const ImGroup& g) { return g.groupId == group.groupId; });
    EXPECT_EQ(listed, row.isPublic);

    auto joined = awaitGroup([&](auto done) { c.im->joinPublicGroup(group.groupId, done); });
    EXPECT_EQ(joined.ok(), row.strangerJoins);
    if (!row.strangerJoins) {
      EXPECT_EQ(codeOf(joined), ImErrorCode::permissionDenied);
    }

    // Applications from earlier rows would otherwise satisfy the wait and spoil the count of one.
    a.events.applications.clear();
    // Where strangers may join, carol is an occupant by now. Unless the row also allows applying,
    // the outcome is then left unchecked.
    auto applied = awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "club", "let me in", done); });
    if (row.strangerApplies) {
      EXPECT_TRUE(applied.ok());
      ASSERT_TRUE(bed().waitFor([&] { return !a.events.applications.empty(); }));
      ASSERT_EQ(a.events.applications.size(), 1u);
      EXPECT_EQ(a.events.applications[0].applicant, carol);
      EXPECT_EQ(a.events.applications[0].reason, "let me in");
    } else if (!row.strangerJoins) {
      EXPECT_EQ(codeOf(applied), ImErrorCode::permissionDenied);
      EXPECT_TRUE(a.events.applications.empty());
    }

    auto byOccupant = b.im->addOccupants({dave}, group.groupId, "come along");
    EXPECT_EQ(byOccupant.ok(), row.occupantAdds);
    if (!row.occupantAdds) {
      EXPECT_EQ(codeOf(byOccupant), ImErrorCode::permissionDenied);
    }
    // In styles where bob could add dave, this adds him a second time, which must succeed as well.
    auto byOwner = a.im->addOccupants({dave}, group.groupId, "come along");
    ASSERT_TRUE(byOwner.ok());
    EXPECT_TRUE(has(byOwner.value().occupants, dave));
  }
}

TEST_P(ImGroupTest, TheOwnerAcceptsOrRefusesApplications) {
  auto& a = bed().signedIn("alice");
  auto& c = bed().signedIn("carol");
  auto& d = bed().signedIn("dave");
  ImGroup group = create(ImGroupStyle::publicJoinNeedApproval, {}, "readers");
  // The group is called "readers"; the wrong name given here is what the check of groupName below
  // relies on.
  ASSERT_TRUE(awaitGroup([&](auto done) { c.im->applyJoinPublicGroup(group.groupId, "fake name", "", done); }).ok());
  ASSERT_TRUE(awaitGroup([&](auto done) { d.im->applyJoinPublicGroup(group.groupId, "readers", "me too", done); }).ok());
  // Each application was awaited before the next was made, but alice hears of them through events,
  // which need their own wait.
  ASSERT_TRUE(bed().waitFor([&] { return a.events.applications.size() == 2; }));
  ASSERT_EQ(a.events.applications.size(), 2u);
  EXPECT_EQ(a.events.applications[0].groupName, "readers");  // the service's name, not the applicant's

  EXPECT_FALSE(a.im->acceptJoinApplication(group.groupId, "readers", carol));
  ASSERT_TRUE(bed().waitFor([&] { return c.events.saw("groupList"); }));
  EXPECT_TRUE(c.events.saw("groupList"));
  // The application went through without any further step by carol: the group is simply among
  // hers.
  ASSERT_EQ(c.im->joinedGroups().size(), 1u);
  EXPECT_EQ(c.im->joinedGroups()[0].groupId, group.groupId);

  EXPECT_FALSE(a.im->rejectJoinApplication(group.groupId, "readers", dave, "we are full"));
  ASSERT_TRUE(bed().waitFor([&] { return !d.events.refusals.empty(); }));
  EXPECT_EQ(d.events.refusals, std::vector<std::string>{"we are full"});
  // The refusal has used up dave's application, so it cannot be accepted afterwards.
  EXPECT_EQ(a.im->acceptJoinApplication(group.groupId, "readers", dave)->code, ImErrorCode::noSuchRequest);
  // Dave has no application left at this point, yet carol, an occupant, is told permissionDenied:
  // the right to answer counts before whether there is anything to answer.
  EXPECT_EQ(c.im->acceptJoinApplication(group.groupId, "readers", dave)->code, ImErrorCode::permissionDenied);
}

TEST_P(ImGroupTest, BannedMembersLeaveAndCannotComeBackUntilTheBanIsLifted) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ImGroup group = create(ImGroupStyle::publicOpenJoin, {bob});
  ASSERT_TRUE(learns("bob", group.groupId));
  // Being an occupant gives no right to ban; bob's attempt must leave alice and the group as they
  // were.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { b.im->blockOccupants({alice}, group.groupId, done); })),
            ImErrorCode::permissionDenied);

  auto banned = awaitGroup([&](auto done) { a.im->blockOccupants({bob}, group.groupId, done); });
  ASSERT_TRUE(banned.ok());
  // A ban moves the name from the occupants to the bans, and the result already shows both.
  EXPECT_FALSE(has(banned.value().occupants, bob));
  EXPECT_TRUE(has(banned.value().bans, bob));
  // The ban's result reaches alice. Bob's client learns of it by an event of its own, so his group
  // list is read only after that.
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.leftGroups.empty(); }));
  ASSERT_EQ(b.events.leftGroups.size(), 1u);
  EXPECT_EQ(b.events.leftGroups[0].second, ImGroupLeaveReason::removed);
  EXPECT_TRUE(b.im->joinedGroups().empty());
  // The style is publicOpenJoin, so nothing but the ban keeps bob out, and the code is blocked and
  // not permissionDenied.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { b.im->joinPublicGroup(group.groupId, done); })), ImErrorCode::blocked);
  auto bans = await<ImResult<std::vector<ImUserName>>>([&](auto done) { a.im->fetchGroupBans(group.groupId, done); });
  EXPECT_EQ(bans.value(), std::vector<ImUserName>{bob});

  // Lifting the ban has to complete before bob tries again, or his join could still meet it.
  ASSERT_TRUE(awaitGroup([&](auto done) { a.im->unblockOccupants({bob}, group.groupId, done); }).ok());
  EXPECT_TRUE(awaitGroup([&](auto done) { b.im->joinPublicGroup(group.groupId, done); }).ok());
  ASSERT_EQ(b.im->joinedGroups().size(), 1u);
}

TEST_P(ImGroupTest, LeavingRemovingAndDestroyingTellTheRightPeople) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  auto& c = bed().signedIn("carol");
  ImGroup group = create(ImGroupStyle::privateMemberCanInvite, {bob, carol});
  // Bob never answers the invitation: once it is reported, the group is already among his own.
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.invitations.empty(); }));
  EXPECT_EQ(b.events.invitations.size(), 1u);
  ASSERT_EQ(b.im->joinedGroups().size(), 1u);
  // Carol's client must have the group before she leaves it, or the invitation could still arrive
  // after her leaving.
  ASSERT_TRUE(learns("carol", group.groupId));

  // The owner cannot leave, only destroy the group, as alice does further down.
  auto ownerLeaves = await<ImResult<ImGroupExit>>([&](auto done) { a.im->leaveGroup(group.groupId, done); });
  EXPECT_EQ(ownerLeaves.error().code, ImErrorCode::permissionDenied);
  auto carolLeaves = await<ImResult<ImGroupExit>>([&](auto done) { c.im->leaveGroup(group.groupId, done); });
  ASSERT_TRUE(carolLeaves.ok());
  EXPECT_EQ(carolLeaves.value().reason, ImGroupLeaveReason::left);
  EXPECT_TRUE(c.im->joinedGroups().empty());
  EXPECT_TRUE(c.events.leftGroups.empty());  // her own doing is no report

  auto destroyed = await<ImResult<ImGroupExit>>([&](auto done) { a.im->destroyGroup(group.groupId, done); });
  ASSERT_TRUE(destroyed.ok());
  EXPECT_EQ(destroyed.value().reason, ImGroupLeaveReason::destroyed);
  // Alice gets the end of the group as her call's result, bob as an event with the reason
  // destroyed. Carol has left by then and is not part of this.
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.leftGroups.empty(); }));
  ASSERT_EQ(b.events.leftGroups.size(), 1u);
  EXPECT_EQ(b.events.leftGroups[0].second, ImGroupLeaveReason::destroyed);
  EXPECT_TRUE(b.im->joinedGroups().empty());
  EXPECT_TRUE(a.im->joinedGroups().empty());
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->fetchGroupInfo(group.groupId, true, done); })),
            ImErrorCode::noSuchGroup);
}

TEST_P(ImGroupTest, RenamingIgnoringPushesAndBlockingAreTheMembersOwn) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob}, "old name");
  // Without this wait bob's client might not know the group, and an empty subject read from it
  // would prove nothing about the renaming.
  ASSERT_TRUE(learns("bob", group.groupId));

  b.im->changeGroupSubject("taken over", group.groupId);
  a.im->changeGroupSubject("", group.groupId);
  // Renaming hands back no result here, so the outcome is read from both clients' view of the
  // group. An empty subject is a valid new name that replaces "old name".
  ASSERT_TRUE(bed().waitFor([&] {
    return a.im->groupWithId(group.groupId).subject.empty() && b.im->groupWithId(group.groupId).subject.empty();
  }));
  EXPECT_EQ(a.im->groupWithId(group.groupId).subject, "");
  EXPECT_EQ(b.im->groupWithId(group.groupId).subject, "");

  // The answer is the whole list of ignored groups, not just the one changed, and has to agree
  // with ignoredGroupIds().
  auto ignored = await<ImResult<std::vector<ImGroupId>>>([&](auto done) { b.im->ignoreGroupPush(group.groupId, true, done); });
  EXPECT_EQ(ignored.value(), std::vector<ImGroupId>{group.groupId});
  EXPECT_EQ(b.im->ignoredGroupIds(), std::vector<ImGroupId>{group.groupId});
  EXPECT_FALSE(b.im->groupWithId(group.groupId).isPushEnabled);
  // Ignoring is bob's own setting, so nothing may change for alice.
  EXPECT_TRUE(a.im->ignoredGroupIds().empty());
  // An ignored group still delivers its messages.
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withGroup(group.groupId), ImMessageBody::makeText("news"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.received.empty(); }));
  EXPECT_EQ(b.events.received.size(), 1u);

  // The owner cannot block the group, while for bob the same call works and can be undone.
  EXPECT_EQ(codeOf(awaitGroup([&](auto done) { a.im->blockGroup(group.groupId, done); })), ImErrorCode::permissionDenied);
  auto blocked = awaitGroup([&](auto done) { b.im->blockGroup(group.groupId, done); });
  EXPECT_TRUE(blocked.value().isBlocked);
  auto unblocked = awaitGroup([&](auto done) { b.im->unblockGroup(group.groupId, done); });
  EXPECT_FALSE(unblocked.value().isBlocked);
}

TEST_P(ImGroupTest, AMembersOwnSettingsAndWhatItReadOutliveARestart) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob});
  ASSERT_TRUE(learns("bob", group.groupId));
  auto ignored = await<ImResult<std::vector<ImGroupId>>>([&](auto done) { b.im->ignoreGroupPush(group.groupId, true, done); });
  ASSERT_TRUE(ignored.ok());
  const auto conversation = ImConversationId::withGroup(group.groupId);
  ASSERT_TRUE(a.im->sendMessage(conversation, ImMessageBody::makeText("before"), Json()).ok());
  // Bob has to receive "before" ahead of the restart. Otherwise it would be delivered to the new
  // client and the count of one below would not hold.
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.received.empty(); }));

  bed().restart("bob");
  // From here on bob's client is `again`; `b` belonged to the Application that the restart ended.
  auto& again = bed().signedIn("bob");
  ASSERT_TRUE(learns("bob", group.groupId));
  EXPECT_EQ(again.im->ignoredGroupIds(), std::vector<ImGroupId>{group.groupId});
  ASSERT_TRUE(a.im->sendMessage(conversation, ImMessageBody::makeText("after"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !again.events.received.empty(); }));
  ASSERT_EQ(again.events.received.size(), 1u);  // what was read before is not delivered again
  EXPECT_EQ(again.events.received[0]->body().text, "after");
  // The largest possible time as the bound leaves out no message, so the page of at most 10 holds
  // "before", kept from the earlier run, and "after": two in all.
  auto kept = again.im->loadMessagesBefore(conversation, 10, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.value().size(), 2u);
}

TEST_P(ImGroupTest, OccupantsCanBeAddedFromAnotherThreadWhileTheLoopRuns) {
  auto& a = bed().signedIn("alice");
  bed().signedIn("bob");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {});
  SerialQueue queue(a.app->app().loop(), "add occupants");
  std::optional<ImResult<ImGroup>> added;
  // The first function does the adding as the queue's work, and the second takes its result. It is
  // the form of addOccupants that returns its result directly, called while this thread runs
  // alice's loop.
  queue.async([&] { return a.im->addOccupants({bob}, group.groupId, "welcome"); },
              [&](ImResult<ImGroup> result) { added = std::move(result); });
  // Runs alice's loop itself, for at most ten seconds, because the queue was made with that loop
  // and the adding is under way meanwhile.
  ASSERT_TRUE(a.app->app().loop().runUntil([&] { return added.has_value(); }, seconds(10)));
  ASSERT_TRUE(added->ok());
  EXPECT_TRUE(has(added->value().occupants, bob));
  ASSERT_TRUE(bed().waitFor([&] { return !bed().client("bob").events.invitations.empty(); }));
  // The change made through the queue must also show in the group that alice's client keeps, not
  // only in the returned result.
  EXPECT_TRUE(has(a.im->groupWithId(group.groupId).occupants, bob));
  ASSERT_EQ(bed().client("bob").events.invitations.size(), 1u);
}

TEST_P(ImGroupTest, AGroupMessageReachesEveryOccupantButTheSenderAndThoseWhoBlockedTheGroup) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  auto& c = bed().signedIn("carol");
  ImGroup group = create(ImGroupStyle::privateOnlyOwnerInvite, {bob, carol}, "walkers");
  ASSERT_TRUE(learns("bob", group.groupId) && learns("carol", group.groupId));
  // Awaited before anything is sent, so the block is in force when the group message goes out.
  ASSERT_TRUE(awaitGroup([&](auto done) { c.im->blockGroup(group.groupId, done); }).ok());

  const auto conversation = ImConversationId::withGroup(group.groupId);
  auto sent = a.im->sendMessage(conversation, ImMessageBody::makeText("hi all"), Json());
  ASSERT_TRUE(sent.ok());
  // One sender's stanzas keep their order: once this arrives, so did the group message.
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withUser(carol), ImMessageBody::makeText("after"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.received.empty() && !c.events.received.empty(); }));
  ASSERT_EQ(b.events.received.size(), 1u);
  EXPECT_EQ(b.events.received[0]->conversation, ImConversationId::withGroup(group.groupId));
  // The conversation is the group, so the sender has to be read separately from the message.
  EXPECT_EQ(b.events.received[0]->groupSenderName(), alice);
  // Equal times are allowed, since the service's clock need not have moved between sending and
  // arrival.
  EXPECT_GE(b.events.received[0]->timestamp, sent.value()->timestamp);  // the service's time of arrival
  // Carol has one message and it is the direct one, so the group message was held back by her
  // block.
  ASSERT_EQ(c.events.received.size(), 1u);
  EXPECT_EQ(c.events.received[0]->conversation, ImConversationId::withUser(alice));
  // Bob's answer comes after the group message would have come back to alice.
  ASSERT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), ImMessageBody::makeText("seen"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !a.events.received.empty(); }));
  // Only bob's answer is there: alice's own group message did not come back to her.
  ASSERT_EQ(a.events.received.size(), 1u);
  EXPECT_EQ(a.events.received[0]->conversation, ImConversationId::withUser(bob));

  // Dave is no occupant: his message is refused.
  auto& d = bed().signedIn("dave");
  // As with a blocked buddy, the send is accepted at first and the refusal follows in sendErrors.
  ASSERT_TRUE(d.im->sendMessage(conversation, ImMessageBody::makeText("let me in"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !d.events.sendErrors.empty(); }));
  ASSERT_EQ(d.events.sendErrors.size(), 1u);
  ASSERT_TRUE(d.events.sendErrors[0]);
  EXPECT_EQ(d.events.sendErrors[0]->code, ImErrorCode::permissionDenied);
  // Still one message for bob: dave's refused text was not passed on to the group.
  EXPECT_EQ(b.events.received.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Beds, ImGroupTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);

}  // namespace
}  // namespace qzv::test
