/*
 * Sends requests through the registration, SMS code and reset models and compares the listed
 * properties of the model after each one. Every table row gets a new client and first a priming
 * request with a known outcome, then its own request, so a value that was kept can be told from
 * one that was replaced or cleared. Failed requests must leave the primed state as it was. A
 * separate test follows a created member from the reply into CurrentUserStore.
 */
#include "accounts/MessageCodeModel.h"
#include "accounts/RegisterModel.h"
#include "accounts/ResetModel.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qzv::test {
namespace {

const Json ok = {{"msg", "Success"}, {"msgdetail", ""}};
// Besides being a refusal, this serves the reset rows as a message info that differs from ok,
// which shows whose reply the model kept.
const Json taken = {{"msg", "Failure"}, {"msgdetail", "改昵称已被注册"}};

// No result becomes null, so a model that never got one does not compare equal to one that got 0.
Json optionalNumber(std::optional<long long> value) { return value ? Json(*value) : Json(); }

// runCases() picks the overload by the model's type. A model used there needs one, and a property
// left out of it is not compared in any row.
Json properties(const RegisterModel& model) {
  return {{"feedDictionary", model.feedDictionary()}, {"result", optionalNumber(model.result())},
          {"msgInfo", model.msgInfo()}};
}
Json properties(const MessageCodeModel& model) {
  return {{"code", model.code()}, {"result", optionalNumber(model.result())}, {"uid", model.uid()}};
}
Json properties(const ResetModel& model) {
  return {{"result", optionalNumber(model.result())}, {"msgInfo", model.msgInfo()},
          {"userEmotion", model.userEmotion()}, {"userIndustry", model.userIndustry()}};
}

// One request with its reply and the state expected afterwards. The priming request is described
// by the same type, so its expected value can be reused by rows in which nothing may change.
template <class Model>
struct Case {
  std::string label, method;
  std::function<ApiMessagePtr(Model&)> send;
  FakeReply reply;
  Json expected;  // every property afterwards
};

// The client's shared instance of Model, not owned.
template <class Model>
std::shared_ptr<Model> sharedOf(AccountsTestApp& app) {
  // The empty deleter leaves ownership with the client, so the pointer is valid only as long as
  // the app is. It exists so that shared models and newly made ones fit the same modelOf
  // signature.
  return std::shared_ptr<Model>(&app->shared<Model>(), [](Model*) {});
}

// Runs each case on a fresh client whose model first got `prime`.
template <class Model>
void runCases(const std::vector<Case<Model>>& cases, const Case<Model>& prime,
              const std::function<std::shared_ptr<Model>(AccountsTestApp&)>& modelOf) {
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    AccountsTestApp app;
    // Keeps a model alive that was made just for this row. It is declared after the app and
    // therefore destroyed before it.
    auto held = modelOf(app);
    Model& model = *held;
    app.server().answer(prime.method, prime.reply);
    app.settleOrFail(prime.send(model));
    // Stops the whole run, because later comparisons mean nothing if the priming request did not
    // leave the expected state.
    ASSERT_EQ(properties(model), prime.expected);
    app.server().answer(row.method, row.reply);
    app.settleOrFail(row.send(model));
    EXPECT_EQ(properties(model), row.expected);
  }
}

TEST(RegisterModelTest, ChecksAndTheAccountCreationKeepTheirReplies) {
  const Json member = {{"user_id", "10004"}, {"user_hxid", "qzv10004"}, {"user_psw", "hx-10004"}};
  const Case<RegisterModel> prime = {"nickname check", "qzv.user.nick.check",
                                     [](RegisterModel& m) { return m.checkUserNick("小新"); },
                                     FakeReply::json({{"msgInfo", ok}, {"result", 1}}),
                                     {{"feedDictionary", nullptr}, {"result", 1}, {"msgInfo", ok}}};
  // The phone check sends its result as the text "2" and the model must give the number 2. The
  // failed check has a readable body with another message and result 0, so its row proves that the
  // body of a status 500 is not taken over. Account creation fills feedDictionary from user, and a
  // null user leaves it null.
  const std::vector<Case<RegisterModel>> cases = {
      {"taken nickname", "qzv.user.nick.check", [](RegisterModel& m) { return m.checkUserNick("小青"); },
       FakeReply::json({{"msgInfo", taken}, {"result", 0}}),
       {{"feedDictionary", nullptr}, {"result", 0}, {"msgInfo", taken}}},
      {"phone check", "qzv.user.mobile.check",
       [](RegisterModel& m) { return m.checkUserMobile({{"pid", 1}, {"mobile", "13900000000"}}); },
       FakeReply::json({{"msgInfo", ok}, {"result", "2"}}), {{"feedDictionary", nullptr}, {"result", 2}, {"msgInfo", ok}}},
      {"failed phone check", "qzv.user.mobile.check",
       [](RegisterModel& m) { return m.checkUserMobile({{"pid", 1}, {"mobile", "1"}}); },
       FakeReply::withStatus(500, toJsonText({{"msgInfo", taken}, {"result", 0}})), prime.expected},
      {"account creation", "qzv.user.info.add", [](RegisterModel& m) { return m.reload("482913"); },
       FakeReply::json({{"msgInfo", ok}, {"result", 1}, {"user", member}}),
       {{"feedDictionary", member}, {"result", 1}, {"msgInfo", ok}}},
      {"account creation without a member", "qzv.user.info.add", [](RegisterModel& m) { return m.reload("482913"); },
       FakeReply::json({{"msgInfo", ok}, {"result", 0}, {"user", nullptr}}),
       {{"feedDictionary", nullptr}, {"result", 0}, {"msgInfo", ok}}},
  };
  runCases<RegisterModel>(cases, prime, sharedOf<RegisterModel>);
}

TEST(RegisterModelTest, TheCreatedMemberBecomesTheStoredMemberOnlyWithARecord) {
  AccountsTestApp app;
  app.storeMember(sampleMember());
  auto& model = app->shared<RegisterModel>();
  // Result 1 alone is not enough: without a member record the stored member 10001 must stay.
  app.server().answerJson("qzv.user.info.add", {{"msgInfo", ok}, {"result", 1}, {"user", nullptr}});
  app.settleOrFail(model.reload("1"));
  EXPECT_EQ(app.storedId(), "10001");

  // user_psw is the password for the chat service. It has to come back through imCredentials() and
  // must not remain in the stored member record.
  const Json member = {{"user_id", "10004"}, {"user_hxid", "qzv10004"}, {"user_psw", "hx-10004"}};
  app.server().answerJson("qzv.user.info.add", {{"msgInfo", ok}, {"result", 1}, {"user", member}});
  app.settleOrFail(model.reload("1"));
  EXPECT_EQ(app.storedId(), "10004");
  auto credentials = app->shared<CurrentUserStore>().imCredentials();
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->password, "hx-10004");
  EXPECT_FALSE(app->shared<CurrentUserStore>().read()->contains("user_psw"));
}

TEST(MessageCodeModelTest, SmsRepliesKeepTheOutcomeAndNeverTheirCode) {
  const Case<MessageCodeModel> prime = {"registration code", "qzv.user.regist.sms",
                                        [](MessageCodeModel& m) {
                                          // The code is set on the device before the request. The
                                          // replies below carry 9999, and 4711 must survive each
                                          // of them.
                                          m.setCode("4711");
                                          return m.reload(nullptr);
                                        },
                                        FakeReply::json({{"msgInfo", ok}, {"result", 1}}),
                                        {{"code", "4711"}, {"result", 1}, {"uid", ""}}};
  // The outcome follows the reply, so result goes from 1 to 0 in the first row while the code
  // stays. The uid arrives as the number 10007 and is kept as text. The last row gets no reply at
  // all and must leave everything as primed.
  const std::vector<Case<MessageCodeModel>> cases = {
      {"registration code carrying a code", "qzv.user.regist.sms", [](MessageCodeModel& m) { return m.reload(nullptr); },
       FakeReply::json({{"msgInfo", ok}, {"result", 0}, {"code", "9999"}}), {{"code", "4711"}, {"result", 0}, {"uid", ""}}},
      {"recovery code", "qzv.user.psw.sms", [](MessageCodeModel& m) { return m.getForgetMessage(); },
       FakeReply::json({{"msgInfo", ok}, {"result", 1}, {"uid", 10007}, {"code", "9999"}}),
       {{"code", "4711"}, {"result", 1}, {"uid", "10007"}}},
      {"failed recovery code", "qzv.user.psw.sms", [](MessageCodeModel& m) { return m.getForgetMessage(); },
       FakeReply::none(), prime.expected},
  };
  runCases<MessageCodeModel>(cases, prime, sharedOf<MessageCodeModel>);
}

TEST(ResetModelTest, TheResetAndTheChoiceListsKeepTheirOwnParts) {
  const Json emotions = {{{"em_id", 1}, {"em_name", "单身"}}, {{"em_id", 2}, {"em_name", "恋爱中"}}};
  const Json industries = {{{"in_id", 1}, {"in_name", "IT"}, {"in_img", "/i/1.png"}}};
  // The reply to the emotional states has no result, so the model's result is null after priming
  // and a value can only come from a later request.
  const Case<ResetModel> prime = {"emotional states", "qzv.user.emotion.get",
                                  [](ResetModel& m) { return m.getUserEmotion(); },
                                  FakeReply::json({{"msgInfo", ok}, {"userEmotionArray", emotions}}),
                                  {{"result", nullptr}, {"msgInfo", ok}, {"userEmotion", emotions},
                                   {"userIndustry", Json::array()}}};
  // The reset takes its result and message info but not the empty emotion list in its reply. The
  // industries fill their own list and leave the emotions alone. The last reply is a lone brace,
  // which is not valid JSON, and it has to count as a failure that changes nothing.
  const std::vector<Case<ResetModel>> cases = {
      {"reset", "qzv.user.psw.reset", [](ResetModel& m) { return m.reload("5521"); },
       FakeReply::json({{"msgInfo", taken}, {"result", 1}, {"userEmotionArray", Json::array()}}),
       {{"result", 1}, {"msgInfo", taken}, {"userEmotion", emotions}, {"userIndustry", Json::array()}}},
      {"industries", "qzv.user.industry.get", [](ResetModel& m) { return m.getUserWork(); },
       FakeReply::json({{"msgInfo", taken}, {"userIndustryArray", industries}}),
       {{"result", nullptr}, {"msgInfo", taken}, {"userEmotion", emotions}, {"userIndustry", industries}}},
      {"failed industries", "qzv.user.industry.get", [](ResetModel& m) { return m.getUserWork(); },
       FakeReply::text("{"), prime.expected},
  };
  // Each row makes its own ResetModel instead of using the client's shared instance; the pointer
  // held in runCases() is what keeps it alive.
  runCases<ResetModel>(cases, prime,
                       [](AccountsTestApp& app) { return std::make_shared<ResetModel>(app.app()); });
}

}  // namespace
}  // namespace qzv::test
