/*
 * Checks the requests that the group and follow operations send, and how their replies are judged.
 * A test gives an operation name and its inputs to the walker; the controller adds values from the
 * stored member and the settings, the signer keeps what it was given, and the recorded request
 * comes back for comparison. Most expectations sit in one table of rows, while smaller tests cover
 * missing values, a blank fee and unusable replies. The signer's record is emptied before a send,
 * so the checks that follow look at a single request.
 */
#include "social/FindController.h"

#include "platform/store/SettingsStore.h"
#include "tests/accounts/AccountsTestApp.h"
#include "tests/support/OperationWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using F = FindController;

// The order counts, because the list is compared element by element with the system keys of the
// request.
const std::vector<std::string> systemKeys = {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"};

// One expected request. The parameters are a list of pairs and not a map, because their order is
// checked too. A row that names no timeout expects 30 seconds.
struct Row {
  std::string label;
  OperationName operation;
  Json inputs;
  std::string serverMethod;
  bool post;
  Pairs params;  // after the system values, in order
  double timeout = 30;
};

// The table is built on the first call and not at program start, so it does not depend on the
// operation names of another source file being initialised earlier. Some rows show rules that are
// easy to break. Numbers travel as text, so page 2 becomes "2". An edit turns "￥12.50" into
// "12.50" and leaves a bare "12.50" alone. Joining and the prompt switch use the member's own id
// unless the inputs name another. A comment and a like share one server method, but the comment
// carries content and has 300 seconds instead of 30.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"group list", F::getSearch, {{"pageNo", 2}, {"pageSize", 20}}, "qzv.usergroup.item.search", false,
       {{"page_no", "2"}, {"page_size", "20"}}},
      {"creation reads its settings", F::addGroup, {}, "qzv.usergroup.item.add", true,
       {{"uid", "10001"}, {"name", "读书会"}, {"detail", "每周一本"}, {"price", "12.50"}, {"approval", "1"}, {"img", "SlBH"}},
       300},
      {"creation capacity", F::getUserGroupMax, {}, "qzv.usergroup.max.get", false, {{"uid", "10001"}}},
      {"group record", F::getUserGroupItem, {{"groupId", 501}}, "qzv.usergroup.item.get", false,
       {{"bid", "10001"}, {"gid", "501"}}},
      {"photo swap", F::changeGroupImage, {{"gid", 501}, {"oimgId", 7}, {"nimgId", 8}}, "qzv.group.img.change", true,
       {{"gid", "501"}, {"oimgId", "7"}, {"nimgId", "8"}}},
      {"photo deletion", F::deleteGroupImage, {{"gid", 501}, {"imgid", 7}}, "qzv.group.img.del", true,
       {{"gid", "501"}, {"imgid", "7"}}},
      {"photo addition", F::addGroupImage, {{"imageData", {{"gid", 501}, {"img", "QUJD"}}}}, "qzv.group.img.add", true,
       {{"gid", "501"}, {"img", "QUJD"}}},
      {"photo replacement", F::editGroupImage, {{"imageData", {{"gid", 501}, {"img", "QUJD"}, {"imgid", 9}}}},
       "qzv.group.img.edit", true, {{"gid", "501"}, {"img", "QUJD"}, {"imgid", "9"}}},
      {"edit drops the currency mark", F::editGroupData,
       {{"groupData", {{"gid", 501}, {"name", "书"}, {"detail", "d"}, {"price", "￥12.50"}, {"approval", 0}}}},
       "qzv.usergroup.item.edit", true,
       {{"gid", "501"}, {"uid", "10001"}, {"name", "书"}, {"detail", "d"}, {"price", "12.50"}, {"approval", "0"}}},
      {"edit with a bare price", F::editGroupData,
       {{"groupData", {{"gid", 501}, {"name", "书"}, {"detail", "d"}, {"price", "12.50"}, {"approval", 1}}}},
       "qzv.usergroup.item.edit", true,
       {{"gid", "501"}, {"uid", "10001"}, {"name", "书"}, {"detail", "d"}, {"price", "12.50"}, {"approval", "1"}}},
      {"follows", F::getConcern, {{"dict", {{"state", "1"}, {"pageNo", 1}, {"pageSize", 20}}}}, "qzv.user.concern.get",
       false, {{"uid", "10001"}, {"state", "1"}, {"page_no", "1"}, {"page_size", "20"}}},
      {"follow", F::addConcern, {{"cid", 10002}}, "qzv.user.concern.add", true, {{"uid", "10001"}, {"cid", "10002"}}},
      {"join with the own id", F::addGroupMember, {{"dict", {{"gid", 501}}}}, "qzv.group.member.add", true,
       {{"uid", "10001"}, {"gid", "501"}}},
      {"join for another member", F::addGroupMember, {{"dict", {{"gid", 501}, {"uid", 10003}}}}, "qzv.group.member.add",
       true, {{"uid", "10003"}, {"gid", "501"}}},
      {"members", F::getGroupMember, {{"gid", 501}}, "qzv.group.member.get", false, {{"gid", "501"}}},
      {"role", F::setRole, {{"dict", {{"gid", 501}, {"uid", 10003}, {"state", "1"}}}}, "qzv.groupmember.role.set", true,
       {{"gid", "501"}, {"uid", "10003"}, {"state", "1"}}},
      {"removal", F::delMember, {{"dict", {{"gid", 501}, {"uid", 10003}}}}, "qzv.group.member.del", true,
       {{"gid", "501"}, {"uid", "10003"}}},
      {"switch with the own id", F::setPrompt, {{"dict", {{"gid", 501}, {"prompt", "0"}}}},
       "qzv.groupmember.prompt.set", true, {{"uid", "10001"}, {"gid", "501"}, {"prompt", "0"}}},
      {"switch for a given member", F::setPrompt, {{"dict", {{"gid", 501}, {"prompt", "1"}, {"uid", 10004}}}},
       "qzv.groupmember.prompt.set", true, {{"uid", "10004"}, {"gid", "501"}, {"prompt", "1"}}},
      {"dissolve", F::delGroup, {{"gid", 501}}, "qzv.usergroup.item.del", true, {{"uid", "10001"}, {"gid", "501"}}},
      {"address-book invitation", F::addUserContact, {{"phone", "13800138000"}}, "qzv.user.contact.invite", true,
       {{"uid", "10001"}, {"mobile", "13800138000"}, {"nick", "小青"}}},
      {"WeChat invitation", F::getWechatInfo, {}, "qzv.user.wechat.invite", false,
       {{"uid", "10001"}, {"pname", "ios"}, {"nick", "小青"}}},
      {"comment", F::addDynamicreply, {{"reply", {{"did", 30}, {"content", "好"}}}}, "qzv.dynamicreply.item.add", true,
       {{"uid", "10001"}, {"content", "好"}, {"did", "30"}}, 300},
      {"answer to a comment", F::addDynamicreply,
       {{"reply", {{"did", 30}, {"content", "好"}, {"cid", 4}, {"ruid", 10005}}}}, "qzv.dynamicreply.item.add", true,
       {{"uid", "10001"}, {"content", "好"}, {"did", "30"}, {"cid", "4"}, {"ruid", "10005"}}, 300},
      {"like", F::addDynamicgood, {{"good", {{"did", 30}}}}, "qzv.dynamicreply.item.add", true,
       {{"uid", "10001"}, {"did", "30"}}},
      {"remove a fan", F::delConcern, {{"dict", {{"uid", 10006}, {"cid", 10001}}}}, "qzv.user.concern.del", true,
       {{"uid", "10006"}, {"cid", "10001"}}},
      {"own groups", F::getUserGroup, {}, "qzv.user.group.get", false, {{"uid", "10001"}}},
      {"application", F::addAuditGroup, {{"gid", 501}}, "qzv.audit.group.add", true, {{"uid", "10001"}, {"gid", "501"}}},
      {"application for another", F::addOtherAuditGroup, {{"dict", {{"uid", 10007}, {"gid", 501}}}},
       "qzv.audit.group.add", true, {{"uid", "10007"}, {"gid", "501"}}},
      {"another's groups", F::getGroupByUid, {{"uid", 10008}}, "qzv.user.group.get", false, {{"uid", "10008"}}},
      {"group by chat id", F::getUserGroupItemByHx, {{"hid", "HX501"}}, "qzv.usergroup.item.get", false,
       {{"bid", "10001"}, {"hid", "HX501"}}},
      {"post deletion", F::delUserdynamic, {{"did", 30}}, "qzv.userdynamic.item.del", true,
       {{"uid", "10001"}, {"did", "30"}}},
  };
  return table;
}

class FindControllerTest : public ::testing::Test {
 protected:
  FindControllerTest() : walker(app) {
    app->shared<FindController>();
    // The sample member is the source of the uid "10001" and the nick "小青" in the expected
    // parameters. Tests that need a signed-out state remove it again.
    app.storeMember(sampleMember());
    auto& settings = app->shared<SettingsStore>();
    // The creation takes no inputs and reads these five settings, so their values reappear in its
    // row of the table.
    settings.set("groupTheme", "读书会");
    settings.set("groupDetail", "每周一本");
    settings.set("groupPrice", "12.50");
    settings.set("groupApproval", "1");
    settings.set("groupImg", "SlBH");
  }

  // Sends one operation and keeps its message for tests that look at the state. Clearing the
  // signer first is what lets callers expect exactly one signed set afterwards.
  RecordedRequest sendOne(const OperationName& operation, const Json& inputs) {
    app.signer().given.clear();
    RecordedRequest sent = walker.send(operation, inputs);
    message = walker.lastMessage();
    return sent;
  }
  static Pairs businessFields(const RecordedRequest& request) { return OperationWalker::businessFields(request); }

  // Must stay declared before the walker: members are built in the order of declaration, and the
  // walker's constructor is given this object.
  AccountsTestApp app;
  OperationWalker walker;
  ApiMessagePtr message;
};

TEST_F(FindControllerTest, EveryOperationSendsItsMethodVerbTimeoutAndSignedParametersInOrder) {
  // The table has 32 rows for these 28 operations, since editing, joining, the prompt switch and
  // commenting have two rows each. A new operation changes this number and needs a row of its own.
  EXPECT_EQ(app->shared<FindController>().operations().size(), 28u);
  for (const auto& row : rows()) {
    SCOPED_TRACE(row.label);
    RecordedRequest sent = sendOne(row.operation, row.inputs);
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.serverMethod(), row.serverMethod);
    EXPECT_EQ(sent.method, row.post ? HttpMethod::post : HttpMethod::get);
    EXPECT_EQ(sent.timeout, seconds(row.timeout));
    EXPECT_THAT(OperationWalker::systemKeys(sent), ElementsAreArray(systemKeys));
    // Compares names, values and order, so a field too many or in another place fails the row.
    EXPECT_THAT(businessFields(sent), ElementsAreArray(row.params));

    // Exactly what travels is signed: "method" and every business value.
    ASSERT_EQ(app.signer().given.size(), 1u);
    const Json& signing = app.signer().given.front();
    // The extra entry is "method": the group list signs page_no, page_size and method, which makes
    // 3. The count rules out additional keys, and the loop below confirms the values.
    EXPECT_EQ(signing.size(), row.params.size() + 1);
    EXPECT_EQ(textAt(signing, "method"), row.serverMethod);
    for (const auto& [key, value] : row.params) {
      EXPECT_EQ(textAt(signing, key), value) << key;
    }
  }
}

TEST_F(FindControllerTest, AbsentValuesAreNeitherSignedNorSent) {
  struct Case {
    std::string label;
    OperationName operation;
    Json inputs;
    bool signedIn;
    Pairs params;
  };
  // A value that is absent is left out altogether, not sent as an empty field. The last row ties
  // two inputs together: "ruid" is sent along with "cid" alone, so an answer id of 9 without a
  // "cid" is dropped and uid, content and did remain.
  const std::vector<Case> cases = {
      {"no member: no uid, no nick", F::addUserContact, {{"phone", "139"}}, false, {{"mobile", "139"}}},
      {"no member: join sends only the group", F::addGroupMember, {{"dict", {{"gid", 501}}}}, false, {{"gid", "501"}}},
      {"no member: WeChat keeps the platform", F::getWechatInfo, {}, false, {{"pname", "ios"}}},
      {"missing group number", F::getUserGroupItem, {}, true, {{"bid", "10001"}}},
      {"missing photo id", F::deleteGroupImage, {{"gid", 501}}, true, {{"gid", "501"}}},
      {"comment without content is a like's shape", F::addDynamicreply, {{"reply", {{"did", 30}}}}, true,
       {{"uid", "10001"}, {"did", "30"}}},
      {"answer id without cid is not sent", F::addDynamicreply, {{"reply", {{"did", 30}, {"content", "x"}, {"ruid", 9}}}},
       true, {{"uid", "10001"}, {"content", "x"}, {"did", "30"}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // The rows share one application, so both branches set the state. Without the first, the rows
    // after a signed-out one would still lack the member.
    if (row.signedIn)
      app.storeMember(sampleMember());
    else
      app->shared<SettingsStore>().remove("userModel");
    RecordedRequest sent = sendOne(row.operation, row.inputs);
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_THAT(businessFields(sent), ElementsAreArray(row.params));
    ASSERT_EQ(app.signer().given.size(), 1u);
    // The signed set must shrink with the request: a signed-out join signs gid and method, which
    // makes 2.
    EXPECT_EQ(app.signer().given.front().size(), row.params.size() + 1);
  }
}

TEST_F(FindControllerTest, CreationSendsZeroForABlankFee) {
  // A blank fee is the exception to leaving values out. Both the empty text and one of spaces must
  // arrive as "0", which here replaces the "12.50" set by the fixture.
  for (const std::string price : {"", "   "}) {
    SCOPED_TRACE("price '" + price + "'");
    app->shared<SettingsStore>().set("groupPrice", price);
    RecordedRequest sent = sendOne(F::addGroup, Json::object());
    ASSERT_TRUE(sent.field("price"));
    EXPECT_EQ(*sent.field("price"), "0");
    // The signed price must be the replaced one as well, or the signature would cover another
    // value than the one sent.
    EXPECT_EQ(textAt(app.signer().given.front(), "price"), "0");
  }
}

TEST_F(FindControllerTest, AReplyThatIsNoObjectFailsTheMessage) {
  struct Case {
    std::string label;
    FakeReply reply;
    ApiMessageState state;
  };
  // The array is valid JSON and still fails, because a reply has to be an object. In the last case
  // the body is an object, so it is the status 500 that fails the message.
  const std::vector<Case> cases = {
      {"object", FakeReply::json({{"msgInfo", {{"msg", "Success"}}}}), ApiMessageState::succeeded},
      {"array", FakeReply::text("[]"), ApiMessageState::failed},
      {"text", FakeReply::text("oops"), ApiMessageState::failed},
      {"status 500", FakeReply::withStatus(500, "{}"), ApiMessageState::failed},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    app.server().answer("qzv.group.member.get", row.reply);
    // The returned request is not needed; the call is made for the message it stores, whose state
    // is checked next.
    sendOne(F::getGroupMember, {{"gid", 501}});
    EXPECT_EQ(message->state(), row.state);
  }
}

}  // namespace
}  // namespace qzv::test
