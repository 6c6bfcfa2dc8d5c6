/*
 * Checks how the friends model takes in a page of results. A reply that arrives, even a refusal,
 * replaces the list, the page data and the message info and sets the loaded flag, while a request
 * that fails leaves the list and the flag alone. One shared model serves two observers, so the
 * message states must reach the one that did not send as well.
 */
#include "accounts/PeopleModel.h"

#include "accounts/PeopleController.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

const Json ok = {{"msg", "Success"}, {"msgdetail", ""}};

class PeopleModelTest : public ::testing::Test {
 protected:
  PeopleModelTest() : contacts(app.app()), search(app.app()) {
    app.storeMember(sampleMember());
    ScreenModel::modelWithObserver<PeopleModel>(app.app(), contacts);
    ScreenModel::modelWithObserver<PeopleModel>(app.app(), search);
  }
  PeopleModel& model() { return app->shared<PeopleModel>(); }

  AccountsTestApp app;
  MessageRecorder contacts;
  MessageRecorder search;
};

TEST_F(PeopleModelTest, AFriendsPageIsKeptForEveryContactsBoardAndSetsLoaded) {
  const Json friends = {{{"user_id", "10002"}, {"user_nick", "小明"}}, {{"user_id", "10003"}, {"user_nick", "小红"}}};
  const Json page = {{"page_no", 1}, {"total_page", 1}, {"has_next", 0}};
  app.server().answerJson("qzv.user.friend.get", {{"msgInfo", ok}, {"userArray", friends}, {"page", page}});
  auto message = model().getFriend({{"pageNo", 1}, {"pageSize", 20}}, &contacts);
  app.settleOrFail(message);

  EXPECT_EQ(model().userArray(), friends);
  EXPECT_EQ(model().page(), page);
  EXPECT_EQ(model().msgInfo(), ok);
  EXPECT_TRUE(model().loaded());
  // The search recorder sent nothing and still sees the final state; own is what tells the sender
  // from a mere observer.
  EXPECT_EQ(search.statesOf(PeopleController::getFriend).back(), ApiMessageState::succeeded);
  EXPECT_FALSE(search.seen().back().own);
  EXPECT_TRUE(contacts.seen().back().own);

  // A refused page replaces the list with what it carries.
  model().setLoaded(false);
  // The refusal carries neither userArray nor page, so the list becomes an empty array and the
  // page null instead of keeping the first page's values.
  const Json refused = {{"msg", "Failure"}, {"msgdetail", "请重新登录"}};
  app.server().answerJson("qzv.user.friend.get", {{"msgInfo", refused}});
  app.settleOrFail(model().getFriend({{"pageNo", 2}, {"pageSize", 20}}, &contacts));
  EXPECT_EQ(model().userArray(), Json::array());
  EXPECT_EQ(model().page(), Json());
  EXPECT_EQ(model().msgInfo(), refused);
  EXPECT_TRUE(model().loaded());
}

TEST_F(PeopleModelTest, AFailedPageKeepsTheListAndTheLoadedFlag) {
  const Json friends = {{{"user_id", "10002"}}};
  app.server().answerJson("qzv.user.friend.get", {{"msgInfo", ok}, {"userArray", friends}});
  app.settleOrFail(model().getFriend({{"pageNo", 1}, {"pageSize", 20}}, &contacts));
  // The first page has set the flag, so it is lowered here; otherwise a failed request that
  // wrongly raised it would go unnoticed.
  model().setLoaded(false);

  app.server().answer("qzv.user.friend.get", FakeReply::withStatus(502, ""));
  auto message = model().getFriend({{"pageNo", 2}, {"pageSize", 20}}, &contacts);
  app.settleOrFail(message);
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(model().userArray(), friends);
  EXPECT_FALSE(model().loaded());
}

}  // namespace
}  // namespace qzv::test
