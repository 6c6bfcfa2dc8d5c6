/*
 * Follows single API messages through their life: how a name splits into its parts, how inputs are
 * read, and which states the sender is told about, from sending and waiting to succeeded, failed
 * or cancelled. Several tests leave the request unanswered and move the application's clock by
 * hand, so that a message can be caught while waiting and then be cancelled, time out or lose its
 * sender. Sending and settling are tasks of the application's loop, so inputs and time-out can
 * still be set after sendMessage, and the loop has to run before a new state shows. Cancelling
 * takes effect within the call and is final.
 */
#include "platform/api/ApiMessage.h"

#include "tests/platform/api/TestControllers.h"
#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using State = ApiMessageState;

TEST(ApiMessageNameTest, NamesAreMessageControllerAndOperation) {
  EXPECT_EQ(ApiMessage::nameFor("UserController", "getLogin"), "message.UserController.getLogin");
  struct Case {
    const char* name;
    const char* controller;
    const char* operation;
  };
  // A name is taken whole or not at all. With another first word, a missing operation or an empty
  // part, both getters give empty text, even where one half could have been read.
  for (const Case& row : std::vector<Case>{{"message.UserController.getLogin", "UserController", "getLogin"},
                                           {"message.A.b", "A", "b"},
                                           {"signal.UserController.getLogin", "", ""},
                                           {"message.UserController", "", ""},
                                           {"message.UserController.", "", ""},
                                           {"message..getLogin", "", ""}}) {
    ApiTestApp app;
    MessageRecorder sender(app.app());
    auto message = sender.sendMessage(row.name);
    EXPECT_EQ(message->controllerName(), row.controller) << row.name;
    EXPECT_EQ(message->operationName(), row.operation) << row.name;
  }
}

class ApiMessageTest : public ::testing::Test {
 protected:
  // Sets up a successful reply as the default; tests that need a message to stay in flight replace
  // it with FakeReply::none() for the same server method.
  ApiMessageTest() : sender(app.app()) {
    app->shared<MemberTestController>();
    app.server().answerJson("qzv.area.get", {{"msgInfo", {{"msg", "Success"}}}});
  }
  ApiTestApp app;
  MessageRecorder sender;
};

TEST_F(ApiMessageTest, InputsByNameWithTheDictBundle) {
  auto message = sender.sendMessage(MemberTestController::getLogin);
  message->input("mobile", "138").input("empty", "").input("none", nullptr).input("dict", {{"pid", 86}, {"x", nullptr}});
  ASSERT_NE(message->input("mobile"), nullptr);
  EXPECT_EQ(*message->input("mobile"), "138");
  EXPECT_NE(message->input("empty"), nullptr);
  // A null input reads like one that was never given, whereas the empty text above is a value.
  EXPECT_EQ(message->input("none"), nullptr);
  EXPECT_EQ(message->input("absent"), nullptr);
  EXPECT_EQ(*message->dictValue("pid"), 86);
  EXPECT_EQ(message->dictValue("x"), nullptr);
  // mobile was given at the top level, and dictValue looks only inside the dict bundle.
  EXPECT_EQ(message->dictValue("mobile"), nullptr);
}

TEST_F(ApiMessageTest, ACancelledMessageStaysCancelledAndStopsItsTransfer) {
  app.server().answer("qzv.area.get", FakeReply::none());
  auto message = sender.sendMessage(MemberTestController::getCountry);
  // Long enough for the loop to send the message and open its transfer, and far below the
  // time-out.
  app.advance(0.05);
  ASSERT_TRUE(message->isWaiting());
  ASSERT_EQ(app.server().pendingCount(), 1u);
  message->cancel();
  EXPECT_TRUE(message->cancelled());
  // No loop runs between the cancel and this check, so the transfer has to be stopped within the
  // call itself.
  EXPECT_EQ(app.server().pendingCount(), 0u);
  // Goes past the thirty seconds after which a waiting message times out; the cancelled one must
  // not turn into a failed one.
  app.advance(60);
  EXPECT_EQ(sender.statesOf(message->name()), (std::vector{State::sending, State::waiting, State::cancelled}));
}

TEST_F(ApiMessageTest, AReplyArrivingAfterTheCancelIsIgnored) {
  app.server().answer("qzv.area.get", FakeReply::none());
  auto message = sender.sendMessage(MemberTestController::getCountry);
  app.advance(0.01);
  ASSERT_TRUE(message->isWaiting());
  // The reply has reached the message; the step that settles it has not run yet.
  message->transferEnded(HttpResponse{200, R"({"msgInfo":{"msg":"Success"}})", HttpError::none, {}});
  // Falls between the arrival of the reply and the task that would settle the message. The cancel
  // wins, and the reply is dropped without becoming resultData.
  message->cancel();
  app.advance(1);
  EXPECT_TRUE(message->cancelled());
  EXPECT_EQ(message->resultData(), nullptr);
  EXPECT_EQ(sender.statesOf(message->name()), (std::vector{State::sending, State::waiting, State::cancelled}));
}

TEST_F(ApiMessageTest, CancelMessagesCancelsOnlyThisRespondersMessages) {
  MessageRecorder other(app.app());
  app.server().answer("qzv.area.get", FakeReply::none());
  auto mine1 = sender.sendMessage(MemberTestController::getCountry);
  auto mine2 = sender.sendMessage(MemberTestController::getDistrict);
  auto theirs = other.sendMessage(MemberTestController::getCountry);
  app.advance(0.05);
  // Makes sure both were really in flight, since otherwise the empty list at the end would prove
  // nothing.
  EXPECT_EQ(sender.messagesInFlight().size(), 2u);
  sender.cancelMessages();
  EXPECT_TRUE(mine1->cancelled());
  EXPECT_TRUE(mine2->cancelled());
  // Sent for the same operation as mine1, so cancelling by name instead of by sender would show
  // here.
  EXPECT_TRUE(theirs->isWaiting());
  EXPECT_TRUE(sender.messagesInFlight().empty());
}

TEST_F(ApiMessageTest, ADestroyedSenderIsNeverCalledAgain) {
  // Lives outside the inner block, because the handler writes to it by reference and it is read
  // after the sender is gone.
  std::vector<State> seenByGone;
  app.server().answer("qzv.area.get", FakeReply::none());
  ApiMessagePtr message;
  {
    ApiResponder gone(app.app());
    gone.onMessage(MemberTestController::getCountry, [&](ApiMessage& m) { seenByGone.push_back(m.state()); });
    message = gone.sendMessage(MemberTestController::getCountry);
    app.advance(0.05);
  }
  // The test's own pointer keeps the message alive beyond its sender, so its final state can still
  // be read.
  EXPECT_TRUE(message->cancelled());
  EXPECT_EQ(message->sender(), nullptr);
  EXPECT_EQ(app.server().pendingCount(), 0u);
  app.advance(60);
  // Ends at waiting although the message was cancelled: a sender being destroyed is not told about
  // that last change.
  EXPECT_EQ(seenByGone, (std::vector{State::sending, State::waiting}));
}

TEST_F(ApiMessageTest, ATimeOutSetBeforeSendingIsKeptWhenTheRowSetsNone) {
  app.server().answer("qzv.area.get", FakeReply::none());
  auto message = sender.sendMessage(MemberTestController::getCountry);
  // Comes after sendMessage but before the loop runs, which still counts as before sending. The
  // checks then fall at 4.9 and 5.1 seconds, around the limit of five.
  message->setTimeout(seconds(5));
  app.advance(4.9);
  EXPECT_TRUE(message->isWaiting());
  app.advance(0.2);
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(app.server().last().timeout, seconds(5));
}

TEST_F(ApiMessageTest, MessagesOfOneNameInFlightAreIndependent) {
  app.server().answerJson("qzv.user.login.get", {{"msgInfo", {{"msg", "Success"}}}});
  auto first = sender.sendMessage(MemberTestController::getLogin);
  first->input("mobile", "111");
  auto second = sender.sendMessage(MemberTestController::getLogin);
  second->input("mobile", "222");
  // Cancelled before the loop has run, so this one never reaches the server, and the single
  // request recorded must be the first one's.
  second->cancel();
  ASSERT_TRUE(app.settle(*first));
  EXPECT_TRUE(first->succeeded());
  EXPECT_TRUE(second->cancelled());
  ASSERT_EQ(app.server().requests().size(), 1u);
  EXPECT_EQ(*app.server().last().field("mobile"), "111");
}

// A transport whose transfers end inside start(), before the call returns.
class AnsweringWhileStarting : public HttpTransport {
 public:
  TransferId start(HttpRequest, Completion completion) override {
    // Called before the id is returned, so the message receives its reply while it is still being
    // sent and does not yet know its transfer.
    completion(HttpResponse{200, R"({"msgInfo":{"msg":"Success"}})", HttpError::none, {}});
    return ++started_;
  }
  // Nothing to stop, as no transfer outlives start().
  void cancel(TransferId) override {}

 private:
  TransferId started_ = 0;
};

TEST_F(ApiMessageTest, AReplyReachesTheSenderInALaterTaskWithoutWaitingForATick) {
  app->install<HttpTransport>(std::make_shared<AnsweringWhileStarting>());
  auto message = sender.sendMessage(MemberTestController::getCountry);
  EXPECT_TRUE(sender.seen().empty());
  const TimePoint sentAt = app->now();
  app->loop().runUntilIdle();
  EXPECT_TRUE(message->succeeded());
  // The clock has not moved, so the reply was delivered by a task already due and not by a timer.
  EXPECT_EQ(app->now(), sentAt);
  // The reply given while sending comes after the sending and waiting states, not inside them.
  EXPECT_EQ(sender.statesOf(message->name()), (std::vector{State::sending, State::waiting, State::succeeded}));
}

TEST_F(ApiMessageTest, AHandlerRegisteredByNameRunsAtEveryStateChange) {
  struct Board : ApiResponder {
    using ApiResponder::ApiResponder;
    void handleMessage_MemberTestController_getCountry(ApiMessage& message) { states.push_back(message.state()); }
    std::vector<State> states;
  } board(app.app());
  // The operation constant and the member pointer make the connection; the method's long name
  // plays no part in it.
  board.onMessage(MemberTestController::getCountry, &Board::handleMessage_MemberTestController_getCountry);
  auto message = board.sendMessage(MemberTestController::getCountry);
  // Goes through the same board but has no handler, so it must add nothing to states.
  auto unrelated = board.sendMessage(MemberTestController::getDistrict);
  ASSERT_TRUE(app.settle(*message));
  ASSERT_TRUE(app.settle(*unrelated));
  EXPECT_EQ(board.states, (std::vector{State::sending, State::waiting, State::succeeded}));
}

}  // namespace
}  // namespace qzv::test
