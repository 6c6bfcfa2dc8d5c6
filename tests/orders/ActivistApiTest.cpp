/*
 * Checks the rights-claim model against a fake server: what its operations send, and what the
 * replies leave behind in the model. The tests send through the model, settle the message, and
 * then read the recorded request or the model's parts. One model lives through a whole test, so
 * the replies in the storing test depend on their order. The last test needs no app and reads
 * claim records straight from JSON.
 */
#include "orders/ActivistController.h"
#include "orders/ActivistModel.h"
#include "orders/RightsClaimRecord.h"

#include "tests/support/MemberTestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using A = ActivistController;

class ActivistApiTest : public ::testing::Test {
 protected:
  // The board and the model are built from the app, so `app` has to stay declared before them.
  ActivistApiTest() : board(app.app()), model(ScreenModel::modelWithObserver<ActivistModel>(app.app(), board)) {}

  // Keeps the message in `last`, so that a test can still ask whether it failed, and returns the
  // fields of the request it caused.
  Fields settle(const ApiMessagePtr& message) {
    last = message;
    app.settleOrFail(message);
    return app.lastBusinessFields();
  }

  MemberTestApp app;
  MessageRecorder board;
  ActivistModel& model;
  ApiMessagePtr last;
};

// The rows hold functions instead of messages: nothing is sent until the loop has cleared the
// earlier requests, which is what lets it expect exactly one.
TEST_F(ActivistApiTest, EveryOperationSendsItsMethodVerbKeysAndTimeOut) {
  struct Row {
    std::string name;
    std::function<ApiMessagePtr()> send;
    std::string serverMethod;
    bool post;
    Duration timeout;
    Fields fields;
  };
  // An empty picture list. The loop checks that it leaves "imgs" out of the request altogether,
  // not that it sends an empty one.
  const Json none = Json::array();
  const std::vector<Row> rows = {
      {"list", [&] { return model.getUserRights({{"state", "1"}, {"page_no", 2}, {"page_size", 10}}, &board); },
       "qzv.user.rights.get", false, ApiMessage::defaultTimeout,
       {{"state", "1"}, {"page_no", "2"}, {"page_size", "10"}, {"uid", "10001"}}},
      {"by number", [&] { return model.getUserRightsSignle("R5", &board); }, "qzv.user.rights.signle", false,
       ApiMessage::defaultTimeout, {{"rights_num", "R5"}}},
      {"by order", [&] { return model.getUserRightsSignleByOrder("N9", &board); }, "qzv.user.rights.signle", false,
       ApiMessage::defaultTimeout, {{"order_num", "N9"}}},
      {"new claim", [&] { return model.addUserRights(none, "没收到货", "N9", &board); }, "qzv.user.rights.add", true,
       seconds(300), {{"order_num", "N9"}, {"detail", "没收到货"}, {"user_id", "10001"}}},
      {"material", [&] { return model.addUserRightsDetail(none, " 补充 ", "R5", &board); }, "qzv.rigths.detail.add",
       true, seconds(300), {{"rights_num", "R5"}, {"detail", " 补充 "}, {"uid", "10001"}}},
  };
  // Ties the table to the controller: a new operation without a row stops the test here. The two
  // single-claim lookups share a server method but count as two operations, which makes five.
  ASSERT_EQ(rows.size(), app->shared<ActivistController>().operations().size());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    app.server().clearRequests();
    Fields sent = settle(row.send());
    ASSERT_EQ(app.server().requests().size(), 1u);
    const RecordedRequest& request = app.server().last();
    EXPECT_TRUE(request.signatureValid);
    EXPECT_EQ(request.serverMethod(), row.serverMethod);
    EXPECT_EQ(request.method, row.post ? HttpMethod::post : HttpMethod::get);
    EXPECT_EQ(request.timeout, row.timeout);
    // Compares the order of the fields as well as their values.
    EXPECT_THAT(sent, ElementsAreArray(row.fields));
    EXPECT_EQ(request.field("imgs"), nullptr);
  }
}

TEST_F(ActivistApiTest, PicturesTravelAsJsonTextWithTheirBase64Unchanged) {
  // The texts contain +, / and =, the base64 characters that URL encoding changes, so a field
  // encoded wrongly or twice would not compare equal.
  const std::string first = "/9j/4AAQ+Sk=Zm9v/+/+";
  const std::string second = "iVBORw0KGgo+/==";
  // The caller's key is "acticeImage"; on the wire each picture becomes an object with "img", and
  // the list is wrapped in an object under "imgs".
  const Json pictures = {{{"acticeImage", first}}, {{"acticeImage", second}}};
  for (bool material : {false, true}) {
    SCOPED_TRACE(material ? "material" : "new claim");
    settle(material ? model.addUserRightsDetail(pictures, "图", "R5", &board)
                    : model.addUserRights(pictures, "图", "N9", &board));
    const std::string* imgs = app.server().last().field("imgs");
    ASSERT_NE(imgs, nullptr);
    EXPECT_TRUE(app.server().last().signatureValid);
    // Compared as parsed JSON, so spacing in the sent text does not matter, while a changed
    // character in a picture does.
    auto parsed = parseJson(*imgs);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (Json{{"imgs", {{{"img", first}}, {{"img", second}}}}}));
  }
}

TEST_F(ActivistApiTest, RepliesFillTheirPartsAndOnlyMaterialReplacesTheResult) {
  const Json claims = {{{"rights_num", "R1"}}, {{"rights_num", "R2"}}};
  app.server().answerJson("qzv.user.rights.get", envelope("Success", {{"userRightsArray", claims},
                                                                        {"page", {{"has_next", 1}}}}));
  settle(model.getUserRights({{"state", "1"}}, &board));
  EXPECT_EQ(model.userRightsArray(), claims);
  EXPECT_EQ(intAt(model.page(), "has_next"), 1);
  EXPECT_TRUE(model.loaded());

  // Both single-claim messages land in userRights.
  for (bool byOrder : {false, true}) {
    // Reset on each pass, so that a true flag afterwards comes from this message and not from the
    // one before.
    model.setLoaded(false);
    // The pass by order runs second, so R8 is what stays in the model; the failure check at the
    // end of the test relies on it.
    const Json claim = {{"rights_num", byOrder ? "R8" : "R7"}};
    app.server().answerJson("qzv.user.rights.signle", envelope("Success", {{"userRights", claim}}));
    settle(byOrder ? model.getUserRightsSignleByOrder("N1", &board) : model.getUserRightsSignle("R7", &board));
    EXPECT_EQ(model.userRights(), claim);
    EXPECT_TRUE(model.loaded());
  }

  // The material reply stores 2. The new claim then answers 1, and addResult() still gives 2,
  // because the reply to a new claim does not touch that part.
  app.server().answerJson("qzv.rigths.detail.add", envelope("Success", {{"result", 2}}));
  settle(model.addUserRightsDetail(Json::array(), "x", "R7", &board));
  EXPECT_EQ(model.addResult(), 2);
  app.server().answerJson("qzv.user.rights.add", envelope("Success", {{"result", 1}}));
  settle(model.addUserRights(Json::array(), "x", "N1", &board));
  EXPECT_EQ(model.addResult(), 2);
  EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");

  // A refusal still replaces the parts and sets the flag; a failure keeps them.
  model.setLoaded(false);
  // The refusal carries no "userRightsArray", so the two claims stored earlier give way to an
  // empty list.
  app.server().answerJson("qzv.user.rights.get", envelope("Fail"));
  settle(model.getUserRights({{"state", "2"}}, &board));
  EXPECT_TRUE(model.userRightsArray().empty());
  EXPECT_TRUE(model.loaded());
  // Valid JSON, but an array where the envelope object belongs, so the message fails and the
  // stored claim stays.
  app.server().answer("qzv.user.rights.signle", FakeReply::text("[]"));
  settle(model.getUserRightsSignle("R7", &board));
  EXPECT_TRUE(last->failed());
  EXPECT_EQ(textAt(model.userRights(), "rights_num"), "R8");
}

// Ids come as numbers in some places and as texts in others, and parts may be null or absent. The
// record turns ids into text: 55 reads as "55", and the claimant's 10001 equals the author's
// "10001".
TEST(RightsClaimRecordTest, ReadsNumbersOrTextsAndToleratesMissingParts) {
  const Json claim = {{"rights_num", 55},
                      {"rights_status", {{"status_id", "2"}, {"status_name", "已关闭"}}},
                      {"rights_order", {{"order_num", 9001}}},
                      {"rights_user", {{"user_id", 10001}, {"user_gender", {{"gender_id", "1"}}}, {"user_imgs", nullptr}}},
                      {"rights_details", {{{"detail_imgs", nullptr}, {"detail_user", {{"user_id", "10001"}}}}}},
                      {"rights_result", nullptr}};
  RightsClaimRecord record(claim);
  EXPECT_EQ(record.rightsNum(), "55");
  EXPECT_EQ(record.status(), RightsClaimStatus::closed);
  EXPECT_EQ(record.orderNum(), "9001");
  EXPECT_EQ(record.claimant().userId(), "10001");
  EXPECT_TRUE(record.claimant().isMan());
  EXPECT_EQ(record.claimant().avatar(), "");
  EXPECT_EQ(record.resultText(), "");
  ASSERT_EQ(record.statements().size(), 1u);
  RightsStatementRecord statement(record.statements()[0]);
  EXPECT_TRUE(statement.photos().empty());
  EXPECT_EQ(statement.author().userId(), record.claimant().userId());

  const Json bare = Json::object();
  RightsClaimRecord empty(bare);
  // A claim without a status gives nullopt, not one of the known states, so callers have to handle
  // "unknown".
  EXPECT_EQ(empty.status(), std::nullopt);
  EXPECT_TRUE(empty.statements().empty());
  EXPECT_FALSE(empty.claimant().isMan());
}

}  // namespace
}  // namespace qzv::test
