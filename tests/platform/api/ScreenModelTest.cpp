/*
 * Checks how a ScreenModel carries messages for its boards: it keeps what a reply brings, then
 * passes each state on to its observers. A board is bound through modelWithObserver for the
 * application's shared model, or through newModelWithObserver for one the caller owns. getCountry
 * then sends through the model, and settle or advance moves the message on against the fake
 * server. The other tests cover how that path is cut short, by a board leaving, a model going away
 * or a cancel.
 */
#include "platform/api/ScreenModel.h"

#include "platform/api/ApiMessage.h"
#include "tests/platform/api/TestControllers.h"
#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using State = ApiMessageState;

// A shared model of the area list: keeps "msgInfo" and "areaArray".
class AreaTestModel : public ScreenModel {
 public:
  // Only a success changes the fields, so a failed reply leaves msgInfo, areas and the loaded flag
  // as they were.
  explicit AreaTestModel(Application& app) : ScreenModel(app) {
    onMessage(MemberTestController::getCountry, [this](ApiMessage& message) {
      if (!message.succeeded()) return;
      msgInfo = textAt(*message.resultData(), "msgInfo");
      // A success replaces the earlier list; a reply without the key gives an empty array, which
      // can still be counted.
      areas = message.resultData()->value("areaArray", Json::array());
      setLoaded(true);
    });
  }
  // The board becomes the requester, whose leaving cancels the message, while this model is its
  // sender.
  ApiMessagePtr getCountry(ApiResponder* board) { return sendMessage(MemberTestController::getCountry, board); }

  std::string msgInfo;
  Json areas = Json::array();
};

// A board: records what it sees and what the model held at that moment.
class TestBoard : public MessageRecorder {
 public:
  TestBoard(Application& app, AreaTestModel* model) : MessageRecorder(app), model_(model) {}
  // Recording comes first, so the state is already in seen() when onEach runs and perhaps changes
  // the observer list. The size is read at this very moment, which shows whether the model kept
  // the reply before telling its boards.
  void handleMessage(ApiMessage& message) override {
    MessageRecorder::handleMessage(message);
    if (message.succeeded() && model_) areasWhenTold = model_->areas.size();
    if (onEach) onEach(message);
  }
  std::size_t areasWhenTold = 0;
  std::function<void(ApiMessage&)> onEach;

 private:
  // May be null; areasWhenTold then stays 0.
  AreaTestModel* model_;
};

class ScreenModelTest : public ::testing::Test {
 protected:
  // The default reply holds two areas, which is where the expected size of 2 comes from. A test
  // that needs another outcome sets a new answer for the same method before it sends.
  ScreenModelTest() {
    app->shared<MemberTestController>();
    app.server().answerJson("qzv.area.get", {{"msgInfo", {{"msg", "Success"}}},
                                             {"areaArray", {{{"area_id", "1"}}, {{"area_id", "2"}}}}});
  }
  // Made at the first call and the same object afterwards, so tests can call this again instead of
  // keeping a reference.
  AreaTestModel& model() { return app->shared<AreaTestModel>(); }

  // GoogleTest builds a new fixture for each test, so no model state carries over. Boards are
  // locals of the test body and are therefore destroyed before this application and its shared
  // model.
  ApiTestApp app;
};

// Both boards see the same three states and differ only in the own flag, which is true for the
// board that asked. Were the observers told before the model's handler ran, areasWhenTold would
// still be 0.
TEST_F(ScreenModelTest, ASharedModelForwardsEverySettledMessageToEveryObserverAfterKeepingIt) {
  TestBoard asking(app.app(), &model()), watching(app.app(), &model());
  AreaTestModel& shared = ScreenModel::modelWithObserver<AreaTestModel>(app.app(), asking);
  EXPECT_EQ(&shared, &ScreenModel::modelWithObserver<AreaTestModel>(app.app(), watching));
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), asking);  // held once
  EXPECT_EQ(shared.observers(), (std::vector<ApiResponder*>{&asking, &watching}));

  auto message = shared.getCountry(&asking);
  ASSERT_TRUE(app.settle(*message));

  const std::vector<State> states{State::sending, State::waiting, State::succeeded};
  EXPECT_EQ(asking.statesOf(message->name()), states);
  EXPECT_EQ(watching.statesOf(message->name()), states);
  EXPECT_EQ(asking.areasWhenTold, 2u) << "the model keeps the reply before the observers hear of it";
  EXPECT_EQ(watching.areasWhenTold, 2u);
  EXPECT_TRUE(asking.seen().back().own);
  EXPECT_FALSE(watching.seen().back().own);
  EXPECT_TRUE(shared.loaded());
}

// The binding order second, first, third differs from the order of declaration, and the asking
// board is bound in the middle. Neither declaration order nor telling the requester first could
// pass.
TEST_F(ScreenModelTest, ObserversAreToldInTheOrderTheyCame) {
  std::vector<std::string> order;
  TestBoard first(app.app(), nullptr), second(app.app(), nullptr), third(app.app(), nullptr);
  for (auto* board : {&second, &first, &third}) {
    ScreenModel::modelWithObserver<AreaTestModel>(app.app(), *board);
    // The board pointer is captured by value because the loop variable changes with each pass.
    board->onEach = [&order, board, &first, &second](ApiMessage& message) {
      // Counting one state gives one name per board; without the check each board would add a name
      // for every state.
      if (message.isSending()) order.push_back(board == &first ? "first" : board == &second ? "second" : "third");
    };
  }
  auto message = model().getCountry(&first);
  ASSERT_TRUE(app.settle(*message));
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "third"}));
}

TEST_F(ScreenModelTest, UnbindingABoardCancelsItsOwnMessageAndNotAnothers) {
  // With no reply coming, both requests stay open, so a cancelled state can only come from the
  // removal below.
  app.server().answer("qzv.area.get", FakeReply::none());
  TestBoard leaving(app.app(), nullptr), staying(app.app(), nullptr);
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), leaving);
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), staying);
  auto leavingsOwn = model().getCountry(&leaving);
  auto stayingsOwn = model().getCountry(&staying);
  app.advance(0.05);

  model().removeObserver(leaving);
  EXPECT_TRUE(leavingsOwn->cancelled());
  EXPECT_TRUE(stayingsOwn->isWaiting());
  EXPECT_FALSE(model().hasObserver(leaving));
  EXPECT_EQ(staying.statesOf(leavingsOwn->name()).back(), State::cancelled) << "the others still hear of it";
  EXPECT_EQ(leaving.statesOf(leavingsOwn->name()).back(), State::waiting) << "the board that left hears no more";
  // Two requests were open and only the leaving board's was withdrawn, so one remains.
  EXPECT_EQ(app.server().pendingCount(), 1u);
}

TEST_F(ScreenModelTest, ADestroyedBoardLeavesTheModelAndItsMessageIsCancelled) {
  app.server().answer("qzv.area.get", FakeReply::none());
  TestBoard staying(app.app(), nullptr);
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), staying);
  // Held outside the inner scope so that the message can be examined after its board is destroyed.
  ApiMessagePtr message;
  {
    TestBoard gone(app.app(), nullptr);
    ScreenModel::modelWithObserver<AreaTestModel>(app.app(), gone);
    message = model().getCountry(&gone);
    app.advance(0.05);
  }
  EXPECT_EQ(model().observers(), (std::vector<ApiResponder*>{&staying}));
  EXPECT_TRUE(message->cancelled());
  // The requester is cleared, so the message keeps no pointer to a destroyed board, and a cleared
  // requester does not match the board that stayed.
  EXPECT_EQ(message->requester(), nullptr);
  EXPECT_FALSE(message->sentBy(&staying));
}

// The remover is bound first, so it hears of the waiting state before the other board and removes
// it in the middle of that round. The removed board has then heard only of sending. Bound the
// other way round, it would have heard of waiting too.
TEST_F(ScreenModelTest, AnObserverRemovedWhileOthersAreToldIsNotToldAfterwards) {
  TestBoard remover(app.app(), nullptr), removed(app.app(), nullptr);
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), remover);
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), removed);
  remover.onEach = [&](ApiMessage& message) {
    if (message.isWaiting()) model().removeObserver(removed);
  };
  auto message = model().getCountry(&remover);
  ASSERT_TRUE(app.settle(*message));
  EXPECT_EQ(removed.statesOf(message->name()), (std::vector{State::sending}));
  EXPECT_TRUE(message->succeeded()) << "the remover's own message goes on";
}

TEST_F(ScreenModelTest, AFailedReplyChangesNothingAndStillReachesTheObservers) {
  TestBoard board(app.app(), &model());
  ScreenModel::modelWithObserver<AreaTestModel>(app.app(), board);
  // The body carries three areas on purpose: the list must stay empty because of the status,
  // whatever the body holds.
  app.server().answer("qzv.area.get", FakeReply::withStatus(500, R"({"areaArray":[1,2,3]})"));
  auto message = model().getCountry(&board);
  ASSERT_TRUE(app.settle(*message));
  EXPECT_TRUE(model().areas.empty());
  EXPECT_FALSE(model().loaded());
  EXPECT_EQ(board.statesOf(message->name()).back(), State::failed);
}

TEST_F(ScreenModelTest, APerBoardModelIsItsOwnAndGoesWithItsBoard) {
  app.server().answer("qzv.area.get", FakeReply::none());
  TestBoard board(app.app(), nullptr);
  auto own = ScreenModel::newModelWithObserver<AreaTestModel>(app.app(), board);
  EXPECT_NE(own.get(), &model());
  EXPECT_EQ(own->observers(), (std::vector<ApiResponder*>{&board}));
  auto message = own->getCountry(&board);
  app.advance(0.05);
  // Destroying the model cancels its message and clears the sender. The further step in time gives
  // a late event the chance to arrive, yet the board's record ends at waiting, without even the
  // cancelled state.
  own.reset();
  EXPECT_TRUE(message->cancelled());
  EXPECT_EQ(message->sender(), nullptr);
  app.advance(1);
  EXPECT_EQ(board.statesOf(message->name()), (std::vector{State::sending, State::waiting}));
}

// The two messages have different requesters but one sender, and cancelRequests goes by the
// sender, so both end and nothing stays pending.
TEST_F(ScreenModelTest, CancelRequestsStopsEveryMessageOfTheModel) {
  app.server().answer("qzv.area.get", FakeReply::none());
  TestBoard a(app.app(), nullptr), b(app.app(), nullptr);
  auto first = model().getCountry(&a);
  auto second = model().getCountry(&b);
  app.advance(0.05);
  model().cancelRequests();
  EXPECT_TRUE(first->cancelled());
  EXPECT_TRUE(second->cancelled());
  EXPECT_EQ(app.server().pendingCount(), 0u);
}

}  // namespace
}  // namespace qzv::test
