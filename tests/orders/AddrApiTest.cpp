/*
 * Checks the address model and the address record. The first test compares the request of each
 * operation with a table, the second feeds replies in sequence and looks at which part of the
 * model each one changes, and the third reads records without an app. In the second test the list
 * loaded at the start has to survive the later add, delete and failure, so its steps cannot be
 * reordered.
 */
#include "orders/AddrController.h"
#include "orders/AddrModel.h"
#include "orders/AddressRecord.h"

#include "tests/support/MemberTestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using A = AddrController;

// The body given to add and, with an "aid" added, to edit. "is_default" is a number here and goes
// out as the text "1".
const Json form = {{"ids", "33,3301,330106"}, {"names", "浙江,杭州,西湖区"}, {"code", "310013"},
                   {"address", "文三路 90 号"}, {"name", "陈静"}, {"mobile", "13800138000"}, {"is_default", 1}};

// The same form as it appears in the request. The order matters, because the table test compares
// the fields in sequence.
Fields formFields() {
  return {{"ids", "33,3301,330106"}, {"names", "浙江,杭州,西湖区"}, {"code", "310013"}, {"address", "文三路 90 号"},
          {"name", "陈静"}, {"mobile", "13800138000"}, {"is_default", "1"}};
}

TEST(AddrApiTest, EveryOperationSendsItsKeysWithUidLast) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  AddrModel model(app.app());
  model.addObserver(board);
  Json edit = form;
  edit["aid"] = "9";
  Fields addFields = formFields(), editFields = formFields();
  // The user id follows the caller's own keys. For an edit the sequence is therefore the form's
  // keys, "aid", then "uid".
  addFields.emplace_back("uid", "10001");
  editFields.emplace_back("aid", "9");
  editFields.emplace_back("uid", "10001");
  struct Row {
    std::string label;
    std::function<ApiMessagePtr()> send;
    std::string method;
    bool post;
    Fields fields;
  };
  const std::vector<Row> rows = {
      {"list", [&] { return model.getUserAddr(0, &board); }, "qzv.user.address.get", false,
       {{"state", "0"}, {"uid", "10001"}}},
      {"add", [&] { return model.addUserAddr(form, &board); }, "qzv.user.address.add", true, addFields},
      {"detail", [&] { return model.getUserAddrDetail("9", &board); }, "qzv.user.address.signle", false,
       {{"aid", "9"}, {"uid", "10001"}}},
      {"edit", [&] { return model.editUserAddr(edit, &board); }, "qzv.user.address.edit", true, editFields},
      {"delete", [&] { return model.delUserAddr(9, &board); }, "qzv.user.address.del", true,
       {{"ids", "9"}, {"uid", "10001"}}},
  };
  // Fails when the controller gains or loses an operation and the table does not follow.
  ASSERT_EQ(rows.size(), app->shared<AddrController>().operations().size());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    app.server().clearRequests();
    auto message = row.send();
    // The message has to settle before the recorded request is read; the reply itself is of no
    // interest here.
    app.settleOrFail(message);
    ASSERT_EQ(app.server().requests().size(), 1u);
    const RecordedRequest& request = app.server().last();
    EXPECT_TRUE(request.signatureValid);
    EXPECT_EQ(request.serverMethod(), row.method);
    EXPECT_EQ(request.method, row.post ? HttpMethod::post : HttpMethod::get);
    EXPECT_EQ(message->timeout(), ApiMessage::defaultTimeout);
    EXPECT_THAT(app.lastBusinessFields(), ElementsAreArray(row.fields));
  }
}

TEST(AddrApiTest, TheModelKeepsEachKindInItsOwnPart) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  AddrModel model(app.app());
  model.addObserver(board);
  const Json list = {{{"addr_id", 9}, {"addr_name", "陈静"}}};
  app.server().answerJson("qzv.user.address.get", envelope("Success", {{"userAddressArray", list}}));
  app.server().answerJson("qzv.user.address.signle", envelope("Success", {{"userAddress", list[0]}}));
  app.settleOrFail(model.getUserAddr(0, &board));
  app.settleOrFail(model.getUserAddrDetail(9, &board));
  EXPECT_EQ(model.resultArray(), list);
  EXPECT_EQ(model.detailDict(), list[0]);

  // "result" counts when present, whatever its value.
  app.server().answerJson("qzv.user.address.add", envelope("Success", {{"result", 0}}));
  // A result of 0 still counts as present: the flag tells whether the key came, not whether its
  // value is true.
  app.settleOrFail(model.addUserAddr(form, &board));
  EXPECT_TRUE(model.resultPresent());
  app.server().answerJson("qzv.user.address.del", envelope("Success"));
  // This reply has no "result", so the flag left by the add is cleared, while the list stays as it
  // was.
  app.settleOrFail(model.delUserAddr(9, &board));
  EXPECT_FALSE(model.resultPresent());
  EXPECT_EQ(model.resultArray(), list);

  // A failure keeps the list; a "Success" without the list empties it.
  app.server().answer("qzv.user.address.get", FakeReply::text("[]"));
  // An array instead of an envelope fails the message, which leaves the stored list alone.
  app.settleOrFail(model.getUserAddr(0, &board));
  EXPECT_EQ(model.resultArray(), list);
  app.server().answerJson("qzv.user.address.get", envelope("Success"));
  app.settleOrFail(model.getUserAddr(0, &board));
  EXPECT_TRUE(model.resultArray().empty());
}

TEST(AddrApiTest, TheAddressLineTurnsCommasIntoSemicolonsBeforeTheStreet) {
  // The street is joined with a semicolon even when the areas are missing, so a record with only
  // "addr" starts with one.
  const std::vector<std::pair<Json, std::string>> cases = {
      {{{"area_names", "浙江,杭州,西湖区"}, {"addr", "文三路 90 号"}}, "浙江;杭州;西湖区;文三路 90 号"},
      {{{"area_names", "上海"}, {"addr", "南京路 1 号"}}, "上海;南京路 1 号"},
      {{{"addr", "无区域"}}, ";无区域"},
  };
  for (const auto& [record, line] : cases) {
    EXPECT_EQ(AddressRecord(record).line(), line);
  }
  // Numbers and numeric texts are both read, and a value other than zero counts as default: "2"
  // does, "0" and null do not.
  for (const auto& [flag, shown] : std::vector<std::pair<Json, bool>>{{"0", false}, {1, true}, {"2", true}, {nullptr, false}}) {
    Json record = {{"is_default", flag}};
    EXPECT_EQ(AddressRecord(record).isDefault(), shown) << toJsonText(flag);
  }
}

}  // namespace
}  // namespace qzv::test
