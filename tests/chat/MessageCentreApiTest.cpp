/*
 * Drives MessageManageModel against a scripted fake server and checks both directions of its
 * traffic. Two tables carry most of the work: operationCases gives the request a call must send,
 * keepCases the property a reply must fill. Rows hold their call as a Send lambda, so one loop per
 * table can script the answer, make the call and compare. The other tests cover refused reminder
 * changes, replies that are no object, unwritable text and two models side by side.
 */
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"

#include "tests/chat/MessageCentreFixture.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/OperationWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Send = std::function<ApiMessagePtr(MessageManageModel&, ApiResponder*)>;

struct OperationCase {
  std::string label;
  Send send;
  std::string method;
  HttpMethod verb;
  Duration timeout;
  // Compared in order and as text: the page number 2 given to a call is expected as "2". Where a
  // row has uid, it comes first.
  Pairs params;  // after the seven system values
};

// The whole value of the "catas" parameter: its text is an object that has the key "catas" again,
// with an array below it.
const Json catasOff = {{"catas", Json::array({{{"cata_id", "4"}, {"enabled", 0}}})}};

// The summary and the reminder changes expect 300 seconds, the other rows 30. Two rows expect no
// uid: the decision and the store address. The notice delete passes mid before cid but expects cid
// first, so the order sent is not the order of the call.
std::vector<OperationCase> operationCases() {
  const auto get = HttpMethod::get;
  const auto post = HttpMethod::post;
  // Captured by value, because the lambdas outlive this function inside the returned rows.
  const Json page = {{"page_no", 2}, {"page_size", 20}};
  return {
      {"applications", [page](auto& m, auto* r) { return m.auditGroupMessage(page, r); }, "qzv.auditgrou.msg.get", get,
       seconds(30), {{"uid", "10001"}, {"page_no", "2"}, {"page_size", "20"}}},
      {"trade notices", [page](auto& m, auto* r) { return m.orderMessage(page, r); }, "qzv.order.msg.get", get,
       seconds(30), {{"uid", "10001"}, {"page_no", "2"}, {"page_size", "20"}}},
      {"summary", [](auto& m, auto* r) { return m.getMessageInfo(r); }, "qzv.msg.info.get", get, seconds(300),
       {{"uid", "10001"}}},
      {"read a category", [](auto& m, auto* r) { return m.readMsg(Json("3"), r); }, "qzv.msgread.status.get", post,
       seconds(30), {{"uid", "10001"}, {"msg_cid", "3"}}},
      {"clear", [](auto& m, auto* r) { return m.clearMessage(r); }, "qzv.msg.info.clear", post, seconds(30),
       {{"uid", "10001"}}},
      {"decision, without uid",
       [](auto& m, auto* r) { return m.editGroupMessage({{"aid", "501"}, {"sid", "2"}}, r); },
       "qzv.auditgroup.status.edit", post, seconds(30), {{"aid", "501"}, {"sid", "2"}}},
      {"reminders", [](auto& m, auto* r) { return m.getReminder(r); }, "qzv.reminder.config.get", get, seconds(30),
       {{"uid", "10001"}}},
      {"reminder switch show_detail",
       [](auto& m, auto* r) { return m.editReminder({{"type", "show_detail"}, {"value", 1}}, r); },
       "qzv.reminder.config.edit", post, seconds(300), {{"uid", "10001"}, {"show_detail", "1"}}},
      {"reminder switch allow_msg",
       [](auto& m, auto* r) { return m.editReminder({{"type", "allow_msg"}, {"value", 0}}, r); },
       "qzv.reminder.config.edit", post, seconds(300), {{"uid", "10001"}, {"allow_msg", "0"}}},
      {"reminder switch allow_sound",
       [](auto& m, auto* r) { return m.editReminder({{"type", "allow_sound"}, {"value", 1}}, r); },
       "qzv.reminder.config.edit", post, seconds(300), {{"uid", "10001"}, {"allow_sound", "1"}}},
      {"reminder switch allow_shake",
       [](auto& m, auto* r) { return m.editReminder({{"type", "allow_shake"}, {"value", 0}}, r); },
       "qzv.reminder.config.edit", post, seconds(300), {{"uid", "10001"}, {"allow_shake", "0"}}},
      {"reminder category 4 off",
       [](auto& m, auto* r) {
         // The caller hands over one bare category object. The request must carry it wrapped in a
         // one-element array, written as indented text, which is what the value built from
         // catasOff checks.
         return m.editReminder({{"type", "catas"}, {"catas", {{"cata_id", "4"}, {"enabled", 0}}}}, r);
       },
       "qzv.reminder.config.edit", post, seconds(300), {{"uid", "10001"}, {"catas", toPrettyJsonText(catasOff)}}},
      {"feed notices", [page](auto& m, auto* r) { return m.getDynamicMessage(page, r); }, "qzv.dynamic.msg.get", get,
       seconds(30), {{"uid", "10001"}, {"page_no", "2"}, {"page_size", "20"}}},
      {"category delete", [](auto& m, auto* r) { return m.delMessage({{"cid", "5"}}, r); }, "qzv.msg.info.del", post,
       seconds(30), {{"uid", "10001"}, {"cid", "5"}}},
      {"notice delete", [](auto& m, auto* r) { return m.delMessage({{"mid", "501"}, {"cid", "3"}}, r); },
       "qzv.msg.info.del", post, seconds(30), {{"uid", "10001"}, {"cid", "3"}, {"mid", "501"}}},
      {"store address", [](auto& m, auto* r) { return m.getAppAddress(r); }, "qzv.user.score.get", get, seconds(30),
       {}},
  };
}

class MessageCentreApiTest : public MessageCentreFixture {
 protected:
  MessageCentreApiTest() : recorder(app()), model(app()) { model.addObserver(recorder); }

  // Must stay above the model: members are destroyed in reverse order, so the observer outlives
  // the model it was added to.
  MessageRecorder recorder;
  MessageManageModel model;
};

// An ASSERT that fails ends the whole test at that row, while a failed EXPECT lets the later rows
// run; the traced label tells which row it was.
TEST_F(MessageCentreApiTest, EveryOperationSendsItsMethodVerbTimeOutAndParametersSigned) {
  const std::vector<std::string> systemKeys = {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"};
  OperationWalker walker(app(), server);
  for (const auto& row : operationCases()) {
    SCOPED_TRACE(row.label);
    server.answerJson(row.method, replyWith());
    const RecordedRequest sent = walker.send([&] { return row.send(model, &recorder); });
    ASSERT_TRUE(walker.lastMessage() && walker.lastMessage()->settled());
    EXPECT_TRUE(walker.lastMessage()->succeeded());
    // The count is for this row alone, so requests of earlier rows must be gone from the server's
    // list by now.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.serverMethod(), row.method);
    EXPECT_EQ(sent.method, row.verb);
    EXPECT_EQ(sent.timeout, row.timeout);
    ASSERT_GE(sent.keys().size(), 7u);
    EXPECT_THAT(OperationWalker::systemKeys(sent), ElementsAreArray(systemKeys));
    EXPECT_THAT(OperationWalker::businessFields(sent), ElementsAreArray(row.params));
  }
}

// The cases are an unlisted type, a missing type, and allow_detail without a value. allow_detail
// is the key found in the reminder reply further down, whereas a change is made with show_detail.
TEST_F(MessageCentreApiTest, AReminderChangeOfAnotherTypeSendsNothingAndFails) {
  for (const Json& dict : {Json{{"type", "other"}, {"value", 1}}, Json{{"value", 1}}, Json{{"type", "allow_detail"}}}) {
    SCOPED_TRACE(dict.dump());
    server.clearRequests();
    // A good answer is scripted although no request is expected: one sent by mistake could then
    // succeed, and the check on failed() would notice it too.
    server.answerJson("qzv.reminder.config.edit", replyWith());
    ApiMessagePtr message = model.editReminder(dict, &recorder);
    ASSERT_TRUE(test::settle(app(), *message));
    EXPECT_TRUE(message->failed());
    EXPECT_TRUE(server.requests().empty());
  }
}

TEST_F(MessageCentreApiTest, AReplyThatIsNoObjectFailsTheMessage) {
  // "[]" and the quoted text are valid JSON of the wrong kind, "oops" is no JSON at all; all three
  // must end in the same failure.
  for (const std::string body : {"[]", "oops", "\"text\""}) {
    SCOPED_TRACE(body);
    server.answer("qzv.msg.info.get", FakeReply::text(body));
    auto message = model.getMessageInfo(&recorder);
    ASSERT_TRUE(test::settle(app(), *message));
    EXPECT_TRUE(message->failed());
  }
}

// The byte 0xff cannot occur in UTF-8, so the controller answers nullopt for it. The second check
// fixes the layout of good text: line breaks and an indent of two spaces.
TEST(MessageCentreJsonText, TextThatIsNoUtf8CannotBeWritten) {
  ScreenHarness screen;
  MessageController& controller = screen.app().shared<MessageController>();
  EXPECT_EQ(controller.DataTOjsonString({{"a", "\xff"}}), std::nullopt);
  EXPECT_EQ(controller.DataTOjsonString({{"a", 1}}), std::optional<std::string>("{\n  \"a\": 1\n}"));
}

// The key must be present in the row's own reply, since the expected value is looked up there, and
// `read` must return the property that this key fills.
struct KeepCase {
  std::string label;
  Send send;
  std::string method;
  Json reply;                                           // beside msgInfo
  std::function<Json(MessageManageModel&)> read;         // the property kept
  std::string key;                                      // of the reply
};

// "result" as the base keeps it: a number, null when absent.
Json readResult(MessageManageModel& model) { return model.result() ? Json(*model.result()) : Json(); }

// Applications and feed notices have two rows each, one for the list and one for the page, because
// a single reply fills both properties.
std::vector<KeepCase> keepCases() {
  const Json page = {{"page_no", 1}, {"page_size", 20}};
  const Json pageInfo = {{"page_no", 1}, {"has_next", 1}};
  return {
      {"applications", [page](auto& m, auto* r) { return m.auditGroupMessage(page, r); }, "qzv.auditgrou.msg.get",
       {{"groupAuditArray", Json::array({{{"audit_id", 1}}})}, {"page", pageInfo}},
       [](auto& m) -> const Json& { return m.groupAuditArray(); }, "groupAuditArray"},
      {"application page", [page](auto& m, auto* r) { return m.auditGroupMessage(page, r); }, "qzv.auditgrou.msg.get",
       {{"groupAuditArray", Json::array()}, {"page", pageInfo}}, [](auto& m) -> const Json& { return m.page(); },
       "page"},
      {"trade notices", [page](auto& m, auto* r) { return m.orderMessage(page, r); }, "qzv.order.msg.get",
       {{"orderMsgArray", Json::array({{{"msgId", 3}}})}, {"page", pageInfo}},
       [](auto& m) -> const Json& { return m.orderMsgArray(); }, "orderMsgArray"},
      {"feed notices keep the page", [page](auto& m, auto* r) { return m.getDynamicMessage(page, r); },
       "qzv.dynamic.msg.get", {{"dynamicMsgInfoArray", Json::array()}, {"page", pageInfo}},
       [](auto& m) -> const Json& { return m.page(); }, "page"},
      {"feed notices", [page](auto& m, auto* r) { return m.getDynamicMessage(page, r); }, "qzv.dynamic.msg.get",
       {{"dynamicMsgInfoArray", Json::array({{{"msgId", 4}}})}, {"page", pageInfo}},
       [](auto& m) -> const Json& { return m.dynamicMsgInfoArray(); }, "dynamicMsgInfoArray"},
      {"reminders, show_detail read back as allow_detail", [](auto& m, auto* r) { return m.getReminder(r); },
       "qzv.reminder.config.get", {{"reminderConfig", {{"allow_msg", 1}, {"allow_detail", 1}}}},
       [](auto& m) -> const Json& { return m.reminderConfig(); }, "reminderConfig"},
      {"clear", [](auto& m, auto* r) { return m.clearMessage(r); }, "qzv.msg.info.clear", {{"result", 1}},
       readResult, "result"},
      {"decision", [](auto& m, auto* r) { return m.editGroupMessage({{"aid", 1}, {"sid", "2"}}, r); },
       "qzv.auditgroup.status.edit", {{"result", 2}}, readResult, "result"},
      {"delete", [](auto& m, auto* r) { return m.delMessage({{"cid", "3"}}, r); }, "qzv.msg.info.del", {{"result", 0}},
       readResult, "result"},
      {"store address", [](auto& m, auto* r) { return m.getAppAddress(r); }, "qzv.user.score.get",
       {{"address", "https://store.example/qzv"}}, [](auto& m) -> const Json& { return m.address(); }, "address"},
  };
}

// Three rounds per row on the same model: a good reply, a server error, then a reply without the
// key. The order matters, since the later rounds can show that state is kept or dropped only after
// the first has filled it. For the delete row the property reads 0, 0 and then null.
TEST_F(MessageCentreApiTest, EachReplyKeepsItsPartsAnAbsentKeyKeepsNothingAFailureKeepsTheState) {
  for (const auto& row : keepCases()) {
    SCOPED_TRACE(row.label);
    server.answerJson(row.method, replyWith(row.reply));
    auto message = row.send(model, &recorder);
    ASSERT_TRUE(test::settle(app(), *message));
    EXPECT_EQ(row.read(model), row.reply[row.key]);
    EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");

    server.answer(row.method, FakeReply::withStatus(500, "down"));
    message = row.send(model, &recorder);
    ASSERT_TRUE(test::settle(app(), *message));
    EXPECT_TRUE(message->failed());
    EXPECT_EQ(row.read(model), row.reply[row.key]) << "a failure keeps what the last reply gave";

    // This reply holds msgInfo alone. Unlike the server error above it does reach the model, which
    // takes the new msgInfo and empties the property.
    server.answerJson(row.method, replyWith({}, "Failure"));
    message = row.send(model, &recorder);
    ASSERT_TRUE(test::settle(app(), *message));
    EXPECT_TRUE(row.read(model).is_null()) << "a reply without the key leaves nothing";
    EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Failure") << "a refused reply is still kept";
  }
}

// Fills the list and the page first, then reads a summary whose reply has neither key. In the loop
// above a missing key empties the property that the operation fills; here the two belong to
// another operation and must stay.
TEST_F(MessageCentreApiTest, TheSummaryReadKeepsTheSummaryAsMsgInfoAndLeavesTheListsAlone) {
  server.answerJson("qzv.auditgrou.msg.get", replyWith({{"groupAuditArray", Json::array({{{"audit_id", 1}}})},
                                                       {"page", {{"page_no", 1}}}}));
  ASSERT_TRUE(test::settle(app(), *model.auditGroupMessage({{"page_no", 1}, {"page_size", 20}}, &recorder)));
  Json summary = replyWith();
  summary["msgInfo"]["group_msg"] = {{"unread_num", 2}, {"read_num", 1}, {"detail", "x"}};
  server.answerJson("qzv.msg.info.get", summary);
  ASSERT_TRUE(test::settle(app(), *model.getMessageInfo(&recorder)));
  EXPECT_EQ(model.msgInfo(), summary["msgInfo"]);
  EXPECT_EQ(model.groupAuditArray().size(), 1u);
  EXPECT_EQ(intAt(model.page(), "page_no"), 1);
}

// Both models share the app and the server, but just the first one sends. The check that its own
// recorder saw states gives the empty one its meaning: something was reported, and it did not
// reach the second model.
TEST_F(MessageCentreApiTest, TwoInstancesNeverSeeEachOthersReplies) {
  MessageRecorder other(app());
  MessageManageModel second(app());
  second.addObserver(other);
  server.answerJson("qzv.msg.info.get", replyWith());
  auto mine = model.getMessageInfo(&recorder);
  ASSERT_TRUE(test::settle(app(), *mine));
  EXPECT_FALSE(recorder.statesOf(MessageController::getMessageInfo).empty());
  EXPECT_TRUE(other.statesOf(MessageController::getMessageInfo).empty());
  EXPECT_TRUE(second.msgInfo().is_null());
}

}  // namespace
}  // namespace qzv::test
