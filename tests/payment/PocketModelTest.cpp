#include "payment/PocketModel.h"

#include "payment/PocketController.h"
#include "tests/support/MemberTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

struct Operation {
  std::string method;
  HttpMethod verb;
  std::function<ApiMessagePtr(PocketModel&, ApiResponder*)> send;
  Fields sent;  // after "uid"
  std::string replyKey;
  std::function<Json(const PocketModel&)> read;
  Json payload;
};

const Json page = {{"pageNo", "1"}, {"pageSize", "999"}};

std::vector<Operation> operations() {
  const Json rows = {{{"trade_no", "T1"}, {"trade_price", "50.00"}}};
  auto list = [&rows](const char* method, const char* key, auto send, auto read) {
    return Operation{method, HttpMethod::get, send, {{"page_no", "1"}, {"page_size", "999"}}, key, read, rows};
  };
  return {
      {"qzv.wallet.total.get", HttpMethod::get, [](PocketModel& m, ApiResponder* r) { return m.getWalletTotal(r); },
       {}, "walletTotal", [](const PocketModel& m) { return m.walletTotal(); }, {{"price", "37.50"}}},
      {"qzv.deposit.records.add", HttpMethod::post,
       [](PocketModel& m, ApiResponder* r) { return m.addRecords({{"wid", 2}, {"price", "05.5"}}, r); },
       {{"wid", "2"}, {"price", "05.5"}}, "trade_no", [](const PocketModel& m) { return Json(m.trade_no()); },
       "D2026"},
      {"qzv.cash.records.add", HttpMethod::post,
       [](PocketModel& m, ApiResponder* r) {
         return m.addCash({{"acc", "a@b.test"}, {"name", "林涛"}, {"price", "123456789"}}, r);
       },
       {{"acc", "a@b.test"}, {"price", "123456789.00"}, {"name", "林涛"}}, "trade_no",
       [](const PocketModel& m) { return Json(m.trade_no()); }, "C2026"},
      list("qzv.deposit.records.get", "depositRecordsArray",
           [](PocketModel& m, ApiResponder* r) { return m.getDeposit(page, r); },
           [](const PocketModel& m) { return m.depositRecordsArray(); }),
      list("qzv.cash.records.get", "cashRecordsArray", [](PocketModel& m, ApiResponder* r) { return m.getCash(page, r); },
           [](const PocketModel& m) { return m.cashRecordsArray(); }),
      list("qzv.product.iae.get", "productIAEArray",
           [](PocketModel& m, ApiResponder* r) { return m.getProductIae(page, r); },
           [](const PocketModel& m) { return m.productIAEArray(); }),
      list("qzv.gift.iae.get", "giftGiveArray", [](PocketModel& m, ApiResponder* r) { return m.getGiftIae(page, r); },
           [](const PocketModel& m) { return m.giftGiveArray(); }),
      list("qzv.group.iae.get", "groupIAEArray", [](PocketModel& m, ApiResponder* r) { return m.getGroupIae(page, r); },
           [](const PocketModel& m) { return m.groupIAEArray(); }),
  };
}

// Sees what the board sees when the message settles: the model's part then.
class Watcher : public MessageRecorder {
 public:
  using MessageRecorder::MessageRecorder;
  std::function<Json()> read;
  Json seenAtSuccess;
  void handleMessage(ApiMessage& message) override {
    MessageRecorder::handleMessage(message);
    if (message.succeeded() && read) seenAtSuccess = read();
  }
};

TEST(PocketModelTest, EachOperationSendsItsRowAndKeepsItsPart) {
  MemberTestApp app;
  Watcher board(app.app());
  auto model = ScreenModel::newModelWithObserver<PocketModel>(app.app(), board);
  long long member = 20000;
  for (const auto& op : operations()) {
    SCOPED_TRACE(op.method);
    app.signIn(++member);  // "uid" is read while sending, never kept
    app.server().answerJson(op.method, envelope("Success", {{op.replyKey, op.payload}}));
    board.read = [&] { return op.read(*model); };
    auto message = op.send(*model, &board);
    EXPECT_EQ(message->timeout(), seconds(30));
    app.settleOrFail(message);
    const RecordedRequest& request = app.server().last();
    EXPECT_EQ(request.serverMethod(), op.method);
    EXPECT_EQ(request.method, op.verb);
    EXPECT_TRUE(request.signatureValid);
    Fields expected = {{"uid", std::to_string(member)}};
    expected.insert(expected.end(), op.sent.begin(), op.sent.end());
    EXPECT_EQ(app.lastBusinessFields(), expected);
    EXPECT_EQ(op.read(*model), op.payload);
    EXPECT_EQ(board.seenAtSuccess, op.payload) << "the part is kept before the observer hears";
    EXPECT_EQ(textAt(model->msgInfo(), "msg"), "Success");

    // A failure keeps the part; a refusal without the key empties it.
    app.server().answer(op.method, FakeReply::withStatus(500, ""));
    app.settleOrFail(op.send(*model, &board));
    EXPECT_EQ(op.read(*model), op.payload);
    app.server().answerJson(op.method, envelope("Fail"));
    app.settleOrFail(op.send(*model, &board));
    const Json emptied = op.read(*model);
    EXPECT_TRUE(emptied.is_null() || emptied == "") << toJsonText(emptied);
    EXPECT_EQ(textAt(model->msgInfo(), "msgdetail"), "操作失败");
  }
}

TEST(PocketModelTest, AWithdrawalAmountGoesOutWithTwoDecimals) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto model = ScreenModel::newModelWithObserver<PocketModel>(app.app(), board);
  app.server().answerJson("qzv.cash.records.add", envelope("Success"));
  const std::vector<std::pair<Json, std::string>> cases = {
      {"100", "100.00"}, {"+5", "5.00"}, {"16777217", "16777217.00"}, {"0.1", "0.10"}, {12.5, "12.50"}};
  for (const auto& [typed, sent] : cases) {
    app.settleOrFail(model->addCash({{"acc", "a"}, {"name", "n"}, {"price", typed}}, &board));
    const std::string* price = app.server().last().field("price");
    ASSERT_TRUE(price) << toJsonText(typed);
    EXPECT_EQ(*price, sent);
  }
  // No amount at all: the price is left out rather than made up.
  app.settleOrFail(model->addCash({{"acc", "a"}, {"name", "n"}, {"price", "abc"}}, &board));
  EXPECT_FALSE(app.server().last().field("price"));
}

TEST(PocketModelTest, TwoBoardsHearOnlyTheirOwnModelAndNothingAfterLeaving) {
  MemberTestApp app;
  MessageRecorder first(app.app()), second(app.app());
  auto one = ScreenModel::newModelWithObserver<PocketModel>(app.app(), first);
  auto two = ScreenModel::newModelWithObserver<PocketModel>(app.app(), second);
  app.server().answerJson("qzv.wallet.total.get", envelope("Success", {{"walletTotal", {{"price", "8.00"}}}}));
  app.settleOrFail(one->getWalletTotal(&first));
  EXPECT_FALSE(first.seen().empty());
  EXPECT_TRUE(second.seen().empty());
  EXPECT_EQ(one->balance(), Money::fromCents(800));
  EXPECT_FALSE(two->balance());

  // The second board leaves while its request is in flight: nothing reaches it.
  auto message = two->getWalletTotal(&second);
  two->removeObserver(second);
  app.settle(*message);
  for (const auto& seen : second.seen()) {
    EXPECT_NE(seen.state, ApiMessageState::succeeded);
  }
  EXPECT_TRUE(message->cancelled());
}

}  // namespace
}  // namespace qzv::test
