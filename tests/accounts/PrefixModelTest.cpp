/*
 * Checks that the calling-code model starts with an empty list, takes over whatever a reply
 * carries, and keeps its last list when the request fails.
 */
#include "accounts/PrefixModel.h"

#include "accounts/UserController.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

TEST(PrefixModelTest, TheListIsEmptyUntilAReplyAndThenTheLastOne) {
  AccountsTestApp app;
  MessageRecorder picker(app.app());
  auto& model = ScreenModel::modelWithObserver<PrefixModel>(app.app(), picker);
  EXPECT_EQ(model.feedArray(), Json::array());

  // One pre_id is a number and the other is text; the list is expected back exactly as sent, so
  // the model must not convert it.
  const Json codes = {{{"pre_id", 1}, {"first_letter", "Z"}, {"area", {{"area_name", "中国"}}}, {"area_code", "86"}},
                      {{"pre_id", "2"}, {"first_letter", "X"}, {"area", {{"area_name", "香港"}}}, {"area_code", "852"}}};
  app.server().answerJson("qzv.mobile.prefix.get", {{"msgInfo", {{"msg", "Success"}}}, {"result", 1},
                                                    {"mobilePrefixArray", codes}});
  app.settleOrFail(model.reload(&picker));
  EXPECT_EQ(model.feedArray(), codes);
  EXPECT_EQ(model.result(), 1);

  app.server().answer("qzv.mobile.prefix.get", FakeReply::withStatus(404, ""));
  app.settleOrFail(model.reload(&picker));
  EXPECT_EQ(model.feedArray(), codes);

  // A refusal without a list empties the model, unlike the 404 before it. Its message still ends
  // as succeeded, since that state tells of the exchange and not of the server's verdict.
  app.server().answerJson("qzv.mobile.prefix.get", {{"msgInfo", {{"msg", "Failure"}}}, {"result", 0}});
  app.settleOrFail(model.reload(&picker));
  EXPECT_EQ(model.feedArray(), Json::array());
  EXPECT_EQ(model.result(), 0);
  EXPECT_EQ(picker.statesOf(UserController::getPrefix).back(), ApiMessageState::succeeded);
}

}  // namespace
}  // namespace qzv::test
