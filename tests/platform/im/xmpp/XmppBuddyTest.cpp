// Buddies through the server's roster: a request and its answer, removal,
// and blocking.
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv::test {
namespace {

// Reads the client's present list without waiting, so callers poll it while the server's changes
// are on their way. A buddy whose request is still pending does not count.
bool linked(XmppTestBed::Client& c, const char* name) {
  auto list = c.im->buddyList();
  return std::any_of(list.begin(), list.end(), [&](const ImBuddy& b) {
    return b.username == ImUserName(name) && b.followState == ImFollowState::linked;
  });
}

// Turns an asynchronous call into a result. The outer optional says that the completion ran, the
// inner one holds its error, so nullopt returned means success. Without an answer the check fails
// and the caller gets transferFailed, which cannot pass for success.
ImFailure waitDone(XmppTestBed& bed, const std::function<void(ImClient::Done)>& start) {
  std::optional<ImFailure> outcome;
  start([&](const ImFailure& error) { outcome = error; });
  EXPECT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
  return outcome.value_or(ImError::make(ImErrorCode::transferFailed, "no answer"));
}

TEST(XmppBuddies, ARequestAcceptedLinksBothAndARemovalUnlinksBoth) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  alice.im->setAutoFetchBuddyList(true);
  EXPECT_EQ(waitDone(bed, [&](auto done) { alice.im->sendBuddyRequestAsync(ImUserName("bob"), "加个好友", done); }),
            std::nullopt);
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.saw("buddyRequest:alice:加个好友"); }));
  auto pending = alice.im->buddyList();
  ASSERT_EQ(pending.size(), 1u);
  // Bob is in alice's list before he has answered, but only as pending.
  EXPECT_TRUE(pending.front().isPendingApproval);

  EXPECT_EQ(waitDone(bed, [&](auto done) { bob.im->acceptBuddyRequestAsync(ImUserName("alice"), done); }), std::nullopt);
  // Bob's completion speaks for his call, not for alice's list, so both sides are waited for.
  ASSERT_TRUE(bed.waitFor([&] { return linked(alice, "bob") && linked(bob, "alice"); }));
  // Alice's side answered bob's request back by itself: nobody asked her.
  EXPECT_FALSE(alice.events.saw("buddyRequest:bob:"));

  // Asking again for a linked buddy is refused by the call itself.
  auto again = alice.im->sendBuddyRequest(ImUserName("bob"), "again");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->code, ImErrorCode::alreadyExists);

  EXPECT_EQ(waitDone(bed, [&](auto done) { alice.im->removeBuddyAsync(ImUserName("bob"), done); }), std::nullopt);
  // Alice alone removed the link, yet it has to vanish from bob's list too.
  ASSERT_TRUE(bed.waitFor([&] { return !linked(alice, "bob") && !linked(bob, "alice"); }));
}

TEST(XmppBuddies, AnswersNeedARequestAndRejectionLeavesNoLink) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  // Alice has asked for nothing yet, so there is no request to accept.
  auto unasked = bob.im->acceptBuddyRequest(ImUserName("alice"));
  ASSERT_TRUE(unasked.has_value());
  EXPECT_EQ(unasked->code, ImErrorCode::noSuchRequest);

  ASSERT_EQ(alice.im->sendBuddyRequest(ImUserName("bob"), "hi"), std::nullopt);
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.saw("buddyRequest:alice:hi"); }));
  ASSERT_EQ(bob.im->rejectBuddyRequest(ImUserName("alice"), "不认识"), std::nullopt);
  std::optional<ImResult<std::vector<ImBuddy>>> list;
  // Each poll fetches again, because one fetch could be answered before the rejection has reached
  // alice's roster. The list lives outside the condition, so an answer that arrives late is seen
  // by the next poll.
  ASSERT_TRUE(bed.waitFor([&] {
    alice.im->fetchBuddyList([&](const ImResult<std::vector<ImBuddy>>& r) { list = r; });
    alice.app->runUntilIdle();
    return list && list->ok() && list->value().empty();
  }));
  EXPECT_FALSE(linked(bob, "alice"));
}

TEST(XmppBuddies, ABlockedMemberCanNoLongerBeWritten) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  EXPECT_EQ(waitDone(bed, [&](auto done) { alice.im->blockBuddyAsync(ImUserName("bob"), done); }), std::nullopt);
  auto sent = alice.im->sendMessage(ImConversationId::withUser(ImUserName("bob")), ImMessageBody::makeText("x"), Json());
  // The send is accepted and returns a message; the block shows only later, as a failed delivery
  // with its own code.
  ASSERT_TRUE(sent.ok());
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.saw("sendFailed"); }));
  ASSERT_TRUE(alice.events.sendErrors.back().has_value());
  EXPECT_EQ(alice.events.sendErrors.back()->code, ImErrorCode::blocked);

  // The block went to the server before what alice sends carol now: once
  // carol has that, the server holds the block.
  auto& carol = bed.signedIn("carol");
  ASSERT_TRUE(alice.im->sendMessage(ImConversationId::withUser(ImUserName("carol")), ImMessageBody::makeText("在吗"),
                                    Json())
                  .ok());
  // Also the count to build on: bob's message to carol must make it 2.
  ASSERT_TRUE(bed.waitFor([&] { return carol.events.received.size() == 1; }));

  // The server drops what bob sends her.
  ASSERT_TRUE(bob.im->sendMessage(ImConversationId::withUser(ImUserName("alice")), ImMessageBody::makeText("喂"),
                                  Json())
                  .ok());
  ASSERT_TRUE(bob.im->sendMessage(ImConversationId::withUser(ImUserName("carol")), ImMessageBody::makeText("到了"),
                                  Json())
                  .ok());
  // Bob's message to carol went after the one to alice; once it is there, alice would have hers.
  ASSERT_TRUE(bed.waitFor([&] { return carol.events.received.size() == 2; }));
  // An absence proves something only after the wait above; checked earlier, the list could be
  // empty because the message was still under way.
  EXPECT_TRUE(alice.events.received.empty());
}

}  // namespace
}  // namespace qzv::test
