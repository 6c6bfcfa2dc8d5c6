/*
 * Drives FindModel against a fake server and checks what the model keeps from each reply. A test
 * scripts the answer for a server method, sends through the model, waits for the message to settle
 * and then reads the model, because the properties are filled from the reply. Two recorders are
 * bound to the one shared model, so the tests can tell what both observers hear from what belongs
 * to the sender. A table of requests carries the common checks; the later tests cover single
 * rules.
 */
#include "social/FindModel.h"

#include "common/SignOutHooks.h"
#include "social/FindController.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

using F = FindController;
using Property = std::function<const Json&(const FindModel&)>;

struct KeepCase {
  std::string label;
  std::string serverMethod;
  std::function<ApiMessagePtr(FindModel&, ApiResponder*)> send;
  std::string replyKey;  // "" when the reply's own keys are not kept
  // Empty when the request keeps nothing but msgInfo; the table gives nullptr there, and the test
  // then stops after the flag and msgInfo checks.
  Property property;
  bool setsLoaded;
};

const std::vector<KeepCase>& keepCases() {
  static const std::vector<KeepCase> cases = {
      {"group list", "qzv.usergroup.item.search", [](FindModel& m, ApiResponder* r) { return m.searchGroupInfo(1, 20, r); },
       "userGroupArray", &FindModel::userGroupArray, true},
      {"group record", "qzv.usergroup.item.get", [](FindModel& m, ApiResponder* r) { return m.getUserGroupItem(501, r); },
       "userGroup", &FindModel::userGroup, true},
      {"own groups", "qzv.user.group.get", [](FindModel& m, ApiResponder* r) { return m.getUserGroup(r); },
       "userGroupArray", &FindModel::userGroupArray, true},
      {"another's groups", "qzv.user.group.get", [](FindModel& m, ApiResponder* r) { return m.getGroupByUid(7, r); },
       "userGroupArray", &FindModel::userGroupArray, false},
      {"group by chat id", "qzv.usergroup.item.get",
       [](FindModel& m, ApiResponder* r) { return m.getUserGroupItemByHx("HX1", r); }, "userGroup",
       &FindModel::userGroup, false},
      {"follows", "qzv.user.concern.get",
       [](FindModel& m, ApiResponder* r) { return m.getConcern({{"state", "1"}, {"pageNo", 1}, {"pageSize", 20}}, r); },
       "userConcernArray", &FindModel::userConcernArrays, false},
      {"capacity", "qzv.usergroup.max.get", [](FindModel& m, ApiResponder* r) { return m.getUserGroupMax(r); }, "num",
       &FindModel::num, false},
      {"members", "qzv.group.member.get", [](FindModel& m, ApiResponder* r) { return m.getGroupMember(501, r); },
       "groupRoleArray", &FindModel::groupRoleArray, false},
      {"WeChat", "qzv.user.wechat.invite", [](FindModel& m, ApiResponder* r) { return m.getWechatInfo(r); }, "platform",
       &FindModel::platform, false},
      {"follow", "qzv.user.concern.add", [](FindModel& m, ApiResponder* r) { return m.addConcern(7, r); }, "result",
       &FindModel::result, false},
      {"feed comment", "qzv.dynamicreply.item.add",
       [](FindModel& m, ApiResponder* r) { return m.addDynamicreply({{"did", 1}, {"content", "好"}}, r); }, "result",
       &FindModel::result, false},
      {"join", "qzv.group.member.add", [](FindModel& m, ApiResponder* r) { return m.addGroupMember({{"gid", 501}}, r); },
       "", nullptr, false},
      {"dissolve", "qzv.usergroup.item.del", [](FindModel& m, ApiResponder* r) { return m.delGroup(501, r); }, "",
       nullptr, false},
  };
  return cases;
}

// An empty key leaves the property out of the body, while a key with nullptr puts an explicit null
// there; the two are different cases below.
Json reply(const std::string& key, const Json& value) {
  Json body = {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}};
  if (!key.empty()) body[key] = value;
  return body;
}

class FindModelTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, and model is a reference obtained through
  // app, so app has to stay declared first.
  FindModelTest() : model(app->shared<FindModel>()), first(app.app()), second(app.app()) {
    app.storeMember(sampleMember());
    model.addObserver(first);
    model.addObserver(second);
  }
  // The recorders are destroyed before app, so they are unbound here, while they still exist and
  // before the shared model could call a destroyed one.
  ~FindModelTest() override {
    model.removeObserver(first);
    model.removeObserver(second);
  }

  AccountsTestApp app;
  FindModel& model;
  MessageRecorder first;
  MessageRecorder second;
};

TEST_F(FindModelTest, EachReplyKeepsItsPropertyAndOnlyThreeSetTheLoadedFlag) {
  // One array serves for every key, even num and result, so the comparison shows that the model
  // keeps the JSON as it came without converting it.
  const Json value = Json::array({{{"group_id", 501}}});
  for (const auto& row : keepCases()) {
    SCOPED_TRACE(row.label);
    model.setLoaded(false);
    app.server().answerJson(row.serverMethod, reply(row.replyKey, value));
    auto message = row.send(model, &first);
    app.settleOrFail(message);
    EXPECT_EQ(message->state(), ApiMessageState::succeeded);
    EXPECT_EQ(model.loaded(), row.setsLoaded);
    EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");
    if (row.property) {
      EXPECT_EQ(row.property(model), value);
    }

    // A reply without the key keeps null; a failed one keeps nothing.
    if (!row.property) continue;
    app.server().answerJson(row.serverMethod, reply("", nullptr));
    app.settleOrFail(row.send(model, &first));
    EXPECT_TRUE(row.property(model).is_null());
    // The value is put back after the null, so that a failure which wiped the property would show.
    app.server().answerJson(row.serverMethod, reply(row.replyKey, value));
    app.settleOrFail(row.send(model, &first));
    model.setLoaded(false);
    app.server().answer(row.serverMethod, FakeReply::withStatus(500, ""));
    auto failed = row.send(model, &first);
    app.settleOrFail(failed);
    EXPECT_EQ(failed->state(), ApiMessageState::failed);
    EXPECT_EQ(row.property(model), value);
    EXPECT_FALSE(model.loaded());
  }
}

TEST_F(FindModelTest, TheResultComesAsTextOrNumberFromFollowsAndCommentsOnly) {
  for (const Json& result : {Json("1"), Json(2)}) {
    SCOPED_TRACE(result.dump());
    app.server().answerJson("qzv.user.concern.add", reply("result", result));
    app.settleOrFail(model.addConcern(7, &first));
    EXPECT_EQ(model.result(), result);
    // The join answers 0, which differs from both looped values, so overwriting the follow's
    // result could not go unnoticed.
    app.server().answerJson("qzv.group.member.add", reply("result", 0));
    app.settleOrFail(model.addGroupMember({{"gid", 501}}, &first));
    EXPECT_EQ(model.result(), result) << "a join's result is not the model's";
  }
}

// Loaded means that a reply came, not that a group exists: callers have to test userGroup for null
// as well.
TEST_F(FindModelTest, ANullGroupIsKeptAsNullAndStillLoads) {
  app.server().answerJson("qzv.usergroup.item.get", reply("userGroup", nullptr));
  app.settleOrFail(model.getUserGroupItem(999, &first));
  EXPECT_TRUE(model.userGroup().is_null());
  EXPECT_TRUE(model.loaded());
}

TEST_F(FindModelTest, EveryBoundObserverSeesEveryReplyAndKnowsItsOwn) {
  app.server().answerJson("qzv.group.member.get", reply("groupRoleArray", Json::array()));
  // The message is sent for first, so the same reply counts as its own there and as another's in
  // second.
  app.settleOrFail(model.getGroupMember(501, &first));
  ASSERT_FALSE(first.seen().empty());
  ASSERT_FALSE(second.seen().empty());
  EXPECT_TRUE(first.seen().back().own);
  EXPECT_FALSE(second.seen().back().own);
  EXPECT_EQ(second.seen().back().state, ApiMessageState::succeeded);
}

TEST_F(FindModelTest, AnUnbindingObserverCancelsOnlyItsOwnMessages) {
  // Neither request gets an answer, so both are still open when the observer leaves.
  app.server().answer("qzv.usergroup.item.search", FakeReply::none());
  app.server().answer("qzv.usergroup.item.get", FakeReply::none());
  auto mine = model.searchGroupInfo(1, 20, &first);
  auto theirs = model.getUserGroupItem(501, &second);
  app.runUntilIdle();
  // The fixture's destructor removes first once more, so the model has to accept the removal of an
  // observer that is no longer bound.
  model.removeObserver(first);
  EXPECT_EQ(mine->state(), ApiMessageState::cancelled);
  EXPECT_NE(theirs->state(), ApiMessageState::cancelled);
  EXPECT_FALSE(theirs->settled());
}

TEST_F(FindModelTest, SignOutEmptiesTheKeptPartsAndTheLoadedFlag) {
  app.server().answerJson("qzv.usergroup.item.get", reply("userGroup", {{"group_id", 501}}));
  app.settleOrFail(model.getUserGroupItem(501, &first));
  app.server().answerJson("qzv.user.wechat.invite", reply("platform", {{"text", "来"}}));
  app.settleOrFail(model.getWechatInfo(&first));
  // Without this the checks after sign-out could pass on a model that was never filled.
  ASSERT_TRUE(model.loaded());

  app->shared<SignOutHooks>().run();
  EXPECT_FALSE(model.loaded());
  EXPECT_TRUE(model.userGroup().is_null());
  EXPECT_TRUE(model.platform().is_null());
  EXPECT_TRUE(model.msgInfo().is_null());
}

}  // namespace
}  // namespace qzv::test
