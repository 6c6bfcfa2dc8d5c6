/*
 * Takes pairs of clients through the life of a buddy link (request, accept, refuse, remove, block)
 * and compares both sides' lists through entryOf and linked. The parameterized tests run on both
 * beds, so a change on the other client is awaited with waitFor before it is read, while a call's
 * own result is checked at once. Those results are failures that convert to false on success,
 * which is why ASSERT_FALSE marks a call that must work. The last fixture uses ImTestBed directly,
 * for answers that differ between the services.
 */
#include "tests/platform/im/ImBed.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

const ImUserName alice("alice"), bob("bob");

// Returns a copy of the entry, or nullopt when the name is not in the list, which is how the tests
// recognize a refusal, a removal or a block.
std::optional<ImBuddy> entryOf(ImClient& im, const ImUserName& name) {
  for (const auto& buddy : im.buddyList())
    if (buddy.username == name) return buddy;
  return std::nullopt;
}

class ImBuddyTest : public ImBedTest {};

// Whether `name` is in `im`'s buddy list and linked.
bool linked(ImClient& im, const ImUserName& name) {
  auto entry = entryOf(im, name);
  // A missing entry answers false just as an unlinked one does, so waitFor can poll this before
  // the buddy has appeared.
  return entry && entry->followState == ImFollowState::linked;
}

TEST_P(ImBuddyTest, ARequestIsPendingUntilAcceptedThenBothAreLinked) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, "alice：hello"));
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("buddyRequest:alice:alice：hello"); }));
  // The sender has an entry before bob answers. With followState none, only isPendingApproval
  // tells that a request is under way.
  auto pending = entryOf(*a.im, bob);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->followState, ImFollowState::none);
  EXPECT_TRUE(pending->isPendingApproval);

  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  ASSERT_TRUE(bed().waitFor([&] { return linked(*a.im, bob) && linked(*b.im, alice); }));
  EXPECT_FALSE(entryOf(*a.im, bob)->isPendingApproval);
  // Accepting uses up the request, so accepting once more finds none.
  EXPECT_EQ(b.im->acceptBuddyRequest(alice)->code, ImErrorCode::noSuchRequest);

  ASSERT_FALSE(a.im->removeBuddy(bob));
  // One side's removal takes the entry from both lists, so the second removal below has nobody to
  // remove.
  ASSERT_TRUE(bed().waitFor([&] { return !entryOf(*a.im, bob) && !entryOf(*b.im, alice); }));
  EXPECT_EQ(a.im->removeBuddy(bob)->code, ImErrorCode::noSuchUser);
}

TEST_P(ImBuddyTest, ARefusedRequestLeavesNoEntry) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  // The event text is the kind, the sender and the message joined by colons. An empty message
  // leaves the last colon at the end.
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("buddyRequest:alice:"); }));
  ASSERT_FALSE(b.im->rejectBuddyRequest(alice, ""));
  ASSERT_TRUE(bed().waitFor([&] { return !entryOf(*a.im, bob); }));
  EXPECT_EQ(b.im->rejectBuddyRequest(alice, "")->code, ImErrorCode::noSuchRequest);
}

TEST_P(ImBuddyTest, RequestsToOneselfOrToNoNameAreRefused) {
  auto& a = bed().signedIn("alice");
  // An ImUserName can be built from text that is no valid name; it is the request that refuses it,
  // with the same code as a request to oneself.
  for (const auto& [to, code] : {std::pair{alice, ImErrorCode::invalidInput},
                                 std::pair{ImUserName("not a name"), ImErrorCode::invalidInput}}) {
    auto refused = a.im->sendBuddyRequest(to, "hi");
    ASSERT_TRUE(refused) << to.text();
    EXPECT_EQ(refused->code, code) << to.text();
  }
}

TEST_P(ImBuddyTest, ABlockUnlinksBothAndStopsMessagesBothWays) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("buddyRequest:alice:"); }));
  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  ASSERT_TRUE(bed().waitFor([&] { return linked(*a.im, bob) && linked(*b.im, alice); }));

  ASSERT_FALSE(a.im->blockBuddy(bob));
  ASSERT_TRUE(bed().waitFor([&] { return !entryOf(*a.im, bob) && !entryOf(*b.im, alice); }));
  // Sending still answers ok after the block. The refusal comes later as an entry in sendErrors,
  // so it has to be waited for.
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withUser(bob), ImMessageBody::makeText("x"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return a.events.sendErrors.size() == 1; }));
  ASSERT_TRUE(a.events.sendErrors[0]);
  EXPECT_EQ(a.events.sendErrors[0]->code, ImErrorCode::blocked);
  // The block binds the one who set it too: alice cannot ask bob again while it stands.
  EXPECT_EQ(a.im->sendBuddyRequest(bob, "again")->code, ImErrorCode::blocked);

  // Bob's message to carol goes after the one to alice: once carol has hers, alice would have had his.
  auto& c = bed().signedIn("carol");
  ASSERT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), ImMessageBody::makeText("y"), Json()).ok());
  ASSERT_TRUE(
      b.im->sendMessage(ImConversationId::withUser(ImUserName("carol")), ImMessageBody::makeText("z"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !c.events.received.empty(); }));
  EXPECT_TRUE(a.events.received.empty());
  // Covers the other direction: alice's "x" from above must not have reached bob.
  EXPECT_TRUE(b.events.received.empty());
}

TEST_P(ImBuddyTest, TheAnsweringFormsAnswerOnTheLoopWithTheWaitingOutcome) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  std::vector<std::string> answers;
  // Makes a callback that appends its label and the outcome, "request:ok" or "self:" with the
  // error's number, so that one list shows both the results and their order.
  auto note = [&answers](std::string what) {
    return [&answers, what](const ImFailure& failure) {
      answers.push_back(what + (failure ? ":" + std::to_string(static_cast<int>(failure->code)) : ":ok"));
    };
  };
  a.im->sendBuddyRequestAsync(bob, "hi", note("request"));
  a.im->sendBuddyRequestAsync(alice, "me", note("self"));
  // No callback may run inside the call that takes it, not even for the request to oneself, which
  // is bound to fail.
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(bed().waitFor([&] { return answers.size() == 2 && b.events.saw("buddyRequest:alice:hi"); }));
  // Both answers are started without waiting between them. The accept comes first and uses up the
  // request, so the reject must end in noSuchRequest.
  b.im->acceptBuddyRequestAsync(alice, note("accept"));
  b.im->rejectBuddyRequestAsync(alice, "", note("reject"));
  ASSERT_TRUE(bed().waitFor([&] { return answers.size() == 4 && linked(*a.im, bob); }));
  a.im->blockBuddyAsync(bob, note("block"));
  ASSERT_TRUE(bed().waitFor([&] { return answers.size() == 5 && !entryOf(*a.im, bob); }));
  // The block has already taken bob off the list, so this removal is expected to fail with
  // noSuchUser.
  a.im->removeBuddyAsync(bob, note("remove"));
  ASSERT_TRUE(bed().waitFor([&] { return answers.size() == 6; }));
  const auto invalid = std::to_string(static_cast<int>(ImErrorCode::invalidInput));
  const auto noRequest = std::to_string(static_cast<int>(ImErrorCode::noSuchRequest));
  const auto noUser = std::to_string(static_cast<int>(ImErrorCode::noSuchUser));
  EXPECT_EQ(answers, (std::vector<std::string>{"request:ok", "self:" + invalid, "accept:ok", "reject:" + noRequest,
                                               "block:ok", "remove:" + noUser}));
  EXPECT_FALSE(entryOf(*a.im, bob));
}

TEST_P(ImBuddyTest, TheBuddyListIsFetchedAtSignInWhenAsked) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("buddyRequest:alice:"); }));
  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  ASSERT_TRUE(bed().waitFor([&] { return linked(*a.im, bob) && linked(*b.im, alice); }));

  // "alice-second" only names another client; it signs in to the account alice, with alice's
  // password.
  auto& fresh = bed().client("alice-second");
  // Must be set before login, since the fetch belongs to signing in. The test never asks for the
  // list itself.
  fresh.im->setAutoFetchBuddyList(true);
  ASSERT_TRUE(fresh.im->login(alice, ImBed::password("alice")).ok());
  EXPECT_TRUE(bed().waitFor([&] { return linked(*fresh.im, bob); }));
}

INSTANTIATE_TEST_SUITE_P(Beds, ImBuddyTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);

// What only the in-process service tells: that an account does not exist and
// that one is blocked. An XMPP server does not reveal a block (a blocked
// member's message comes back as one to an unknown account would), and a
// friend request is answered as sent before the server could tell.
class ImBuddyInProcessTest : public ::testing::Test {
 protected:
  ImTestBed bed;
};

TEST_F(ImBuddyInProcessTest, ARequestToAnUnknownAccountIsRefused) {
  auto& a = bed.signedIn("alice");
  auto refused = a.im->sendBuddyRequest(ImUserName("zed"), "hi");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ImErrorCode::noSuchUser);
  // A refused request must not leave a pending entry behind, unlike one that was sent.
  EXPECT_FALSE(entryOf(*a.im, ImUserName("zed")));
}

TEST_F(ImBuddyInProcessTest, TheBlockedMemberIsToldItIsBlocked) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  // The two were never buddies: a block needs no earlier link.
  ASSERT_FALSE(a.im->blockBuddy(bob));
  bed.runAll();
  ASSERT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), ImMessageBody::makeText("y"), Json()).ok());
  bed.runAll();
  // The send itself was accepted; the block shows up only here, once the clients have run.
  ASSERT_EQ(b.events.sendErrors.size(), 1u);
  ASSERT_TRUE(b.events.sendErrors[0]);
  EXPECT_EQ(b.events.sendErrors[0]->code, ImErrorCode::blocked);
  EXPECT_TRUE(a.events.received.empty());
  EXPECT_EQ(b.im->sendBuddyRequest(alice, "sorry")->code, ImErrorCode::blocked);
}

}  // namespace
}  // namespace qzv::test
