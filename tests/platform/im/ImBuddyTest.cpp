#include "tests/platform/im/ImTestBed.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

const ImUserName alice("alice"), bob("bob");

std::optional<ImBuddy> entryOf(ImClient& im, const ImUserName& name) {
  for (const auto& buddy : im.buddyList())
    if (buddy.username == name) return buddy;
  return std::nullopt;
}

class ImBuddyTest : public ::testing::Test {
 protected:
  ImTestBed bed;
};

TEST_F(ImBuddyTest, ARequestIsPendingUntilAcceptedThenBothAreLinked) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, "alice：hello"));
  bed.runAll();
  EXPECT_TRUE(b.events.saw("buddyRequest:alice:alice：hello"));
  auto pending = entryOf(*a.im, bob);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->followState, ImFollowState::none);
  EXPECT_TRUE(pending->isPendingApproval);

  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  bed.runAll();
  ASSERT_TRUE(entryOf(*a.im, bob));
  EXPECT_EQ(entryOf(*a.im, bob)->followState, ImFollowState::linked);
  EXPECT_FALSE(entryOf(*a.im, bob)->isPendingApproval);
  ASSERT_TRUE(entryOf(*b.im, alice));
  EXPECT_EQ(entryOf(*b.im, alice)->followState, ImFollowState::linked);
  EXPECT_EQ(b.im->acceptBuddyRequest(alice)->code, ImErrorCode::noSuchRequest);

  ASSERT_FALSE(a.im->removeBuddy(bob));
  bed.runAll();
  EXPECT_FALSE(entryOf(*a.im, bob));
  EXPECT_FALSE(entryOf(*b.im, alice));
  EXPECT_EQ(a.im->removeBuddy(bob)->code, ImErrorCode::noSuchUser);
}

TEST_F(ImBuddyTest, ARefusedRequestLeavesNoEntry) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  bed.runAll();
  ASSERT_FALSE(b.im->rejectBuddyRequest(alice, ""));
  bed.runAll();
  EXPECT_FALSE(entryOf(*a.im, bob));
  EXPECT_EQ(b.im->rejectBuddyRequest(alice, "")->code, ImErrorCode::noSuchRequest);
}

TEST_F(ImBuddyTest, RequestsToOneselfOrToNobodyAreRefused) {
  auto& a = bed.signedIn("alice");
  EXPECT_EQ(a.im->sendBuddyRequest(alice, "me")->code, ImErrorCode::invalidInput);
  EXPECT_EQ(a.im->sendBuddyRequest(ImUserName("zed"), "hi")->code, ImErrorCode::noSuchUser);
  EXPECT_EQ(a.im->sendBuddyRequest(ImUserName("not a name"), "hi")->code, ImErrorCode::invalidInput);
}

TEST_F(ImBuddyTest, ABlockStopsMessagesAndRequestsBothWays) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  bed.runAll();
  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  bed.runAll();

  ASSERT_FALSE(a.im->blockBuddy(bob));
  bed.runAll();
  EXPECT_FALSE(entryOf(*a.im, bob));
  EXPECT_FALSE(entryOf(*b.im, alice));
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withUser(bob), ImMessageBody::makeText("x"), Json()).ok());
  ASSERT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), ImMessageBody::makeText("y"), Json()).ok());
  bed.runAll();
  for (auto* client : {&a, &b}) {
    ASSERT_EQ(client->events.sendErrors.size(), 1u);
    ASSERT_TRUE(client->events.sendErrors[0]);
    EXPECT_EQ(client->events.sendErrors[0]->code, ImErrorCode::blocked);
    EXPECT_TRUE(client->events.received.empty());
  }
  EXPECT_EQ(b.im->sendBuddyRequest(alice, "sorry")->code, ImErrorCode::blocked);
}

TEST_F(ImBuddyTest, TheAnsweringFormsAnswerOnTheLoopWithTheWaitingOutcome) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  std::vector<std::string> answers;
  auto note = [&answers](std::string what) {
    return [&answers, what](const ImFailure& failure) {
      answers.push_back(what + (failure ? ":" + std::to_string(static_cast<int>(failure->code)) : ":ok"));
    };
  };
  a.im->sendBuddyRequestAsync(bob, "hi", note("request"));
  a.im->sendBuddyRequestAsync(alice, "me", note("self"));
  EXPECT_TRUE(answers.empty());
  bed.runAll();
  b.im->acceptBuddyRequestAsync(alice, note("accept"));
  b.im->rejectBuddyRequestAsync(alice, "", note("reject"));
  bed.runAll();
  ASSERT_TRUE(entryOf(*a.im, bob));
  EXPECT_EQ(entryOf(*a.im, bob)->followState, ImFollowState::linked);
  a.im->blockBuddyAsync(bob, note("block"));
  bed.runAll();
  a.im->removeBuddyAsync(bob, note("remove"));
  bed.runAll();
  const auto invalid = std::to_string(static_cast<int>(ImErrorCode::invalidInput));
  const auto noRequest = std::to_string(static_cast<int>(ImErrorCode::noSuchRequest));
  const auto noUser = std::to_string(static_cast<int>(ImErrorCode::noSuchUser));
  EXPECT_EQ(answers, (std::vector<std::string>{"request:ok", "self:" + invalid, "accept:ok", "reject:" + noRequest,
                                               "block:ok", "remove:" + noUser}));
  EXPECT_FALSE(entryOf(*a.im, bob));
}

TEST_F(ImBuddyTest, TheBuddyListIsFetchedAtSignInWhenAsked) {
  auto& a = bed.signedIn("alice");
  auto& b = bed.signedIn("bob");
  ASSERT_FALSE(a.im->sendBuddyRequest(bob, ""));
  bed.runAll();
  ASSERT_FALSE(b.im->acceptBuddyRequest(alice));
  bed.runAll();

  auto& fresh = bed.client("alice-second");
  fresh.im->setAutoFetchBuddyList(true);
  ASSERT_TRUE(fresh.im->login(alice, ImTestBed::password("alice")).ok());
  bed.runAll();
  ASSERT_TRUE(entryOf(*fresh.im, bob));
  EXPECT_EQ(entryOf(*fresh.im, bob)->followState, ImFollowState::linked);
}

}  // namespace
}  // namespace qzv::test
