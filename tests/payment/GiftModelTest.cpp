/*
 * Checks what the gift model sends and what it keeps of the replies, using a member app with a
 * fake server. A table of operations pairs each call with the exact fields expected on the wire.
 * The other tests feed one model several replies in a row, so each step builds on the state the
 * last one left. A recorder stands in for the board that the model reports to.
 */
#include "payment/GiftModel.h"

#include "payment/GiftController.h"
#include "tests/support/MemberTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// One call and the request it must cause. The sent fields are compared as a whole, so a surplus
// field fails the test just as a missing one does.
struct Operation {
  std::string method;
  HttpMethod verb;
  std::function<ApiMessagePtr(GiftModel&, ApiResponder*)> send;
  Fields sent;
};

// The caller's "send_id" and "uid" are claims the rows never take.
std::vector<Operation> operations() {
  // Numbers given by the caller arrive as text, so page_no 1 is expected as "1". The first two
  // rows differ in "cid", which is sent only when the caller gives it.
  return {
      {"qzv.gift.item.get", HttpMethod::get,
       [](GiftModel& m, ApiResponder* r) { return m.getGiftItem({{"page_no", 1}, {"page_size", 5}}, r); },
       {{"page_no", "1"}, {"page_size", "5"}}},
      {"qzv.gift.item.get", HttpMethod::get,
       [](GiftModel& m, ApiResponder* r) { return m.getGiftItem({{"page_no", 2}, {"page_size", 5}, {"cid", "7"}}, r); },
       {{"page_no", "2"}, {"page_size", "5"}, {"cid", "7"}}},
      {"qzv.giftcata.item.get", HttpMethod::get, [](GiftModel& m, ApiResponder* r) { return m.getGiftCata(r); }, {}},
      {"qzv.gift.give.add", HttpMethod::post,
       [](GiftModel& m, ApiResponder* r) {
         // The false sender 666 must be replaced by the signed-in member, 10001.
         return m.addGift({{"gid", "31"}, {"num", "3"}, {"receive_id", "20002"}, {"send_id", "666"}}, r);
       },
       {{"send_id", "10001"}, {"receive_id", "20002"}, {"gid", "31"}, {"num", "3"}}},
      {"qzv.gift.give.get", HttpMethod::get,
       [](GiftModel& m, ApiResponder* r) {
         // Here too the caller's uid 666 gives way to 10001, so the list asked for is the member's
         // own.
         return m.getGiftGiveItem({{"state", "1"}, {"page_no", 1}, {"page_size", 20}, {"uid", "666"}}, r);
       },
       {{"uid", "10001"}, {"state", "1"}, {"page_no", "1"}, {"page_size", "20"}}},
  };
}

TEST(GiftModelTest, EachOperationSendsItsRowSignedWithOnlyItsParameters) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto model = ScreenModel::newModelWithObserver<GiftModel>(app.app(), board);
  for (const auto& op : operations()) {
    SCOPED_TRACE(op.method);
    // A bare success is enough, because only the request is examined.
    app.server().answerJson(op.method, envelope("Success"));
    auto message = op.send(*model, &board);
    EXPECT_EQ(message->timeout(), seconds(30));
    app.settleOrFail(message);
    const RecordedRequest& request = app.server().last();
    EXPECT_EQ(request.serverMethod(), op.method);
    EXPECT_EQ(request.method, op.verb);
    EXPECT_TRUE(request.signatureValid);
    EXPECT_EQ(app.lastBusinessFields(), op.sent);
  }
}

TEST(GiftModelTest, ListRepliesKeepPageAndListWhileARefusedGivingKeepsOnlyMsgInfo) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto model = ScreenModel::newModelWithObserver<GiftModel>(app.app(), board);
  const Json page = {{"page_no", 1}, {"total_page", 3}};
  const Json gifts = {{{"gift_id", 31}, {"gift_name", "玫瑰"}, {"gift_price", "1"}}};
  app.server().answerJson("qzv.gift.item.get", envelope("Success", {{"page", page}, {"giftArray", gifts}}));
  app.settleOrFail(model->getGiftItem({{"page_no", 1}, {"page_size", 5}}, &board));
  EXPECT_EQ(model->page(), page);
  EXPECT_EQ(model->giftArray(), gifts);

  // The refusal carries a page of its own, page_no 9, as bait: a giving may update msgInfo but
  // must not touch the page and list of the catalogue.
  app.server().answerJson("qzv.gift.give.add",
                          Json{{"msgInfo", {{"msg", "Fail"}, {"msgdetail", "余额不足"}}}, {"page", {{"page_no", 9}}}});
  app.settleOrFail(model->addGift({{"gid", "31"}, {"num", "1"}, {"receive_id", "2"}}, &board));
  EXPECT_EQ(textAt(model->msgInfo(), "msgdetail"), "余额不足");
  EXPECT_EQ(model->page(), page);
  EXPECT_EQ(model->giftArray(), gifts);

  // A JSON list is no reply: the message fails and nothing changes.
  const Json before = model->msgInfo();
  app.server().answer("qzv.gift.item.get", FakeReply::text("[1, 2]"));
  auto failed = model->getGiftItem({{"page_no", 2}, {"page_size", 5}}, &board);
  app.settleOrFail(failed);
  EXPECT_TRUE(failed->failed());
  EXPECT_EQ(model->msgInfo(), before);
  EXPECT_EQ(model->page(), page);
  EXPECT_EQ(model->giftArray(), gifts);

  // A refused list reply empties the list it lacks.
  app.server().answerJson("qzv.gift.give.get", envelope("Fail"));
  // The page still held page 1 of 3 until this call, so finding it null shows that a list reply
  // without a page clears the old one instead of keeping it.
  app.settleOrFail(model->getGiftGiveItem({{"state", "0"}, {"page_no", 1}, {"page_size", 20}}, &board));
  EXPECT_TRUE(model->page().is_null());
  EXPECT_TRUE(model->giftGiveArray().is_null());
}

// Both models live in the same app and differ only in their observer. A reply to one must neither
// notify the other's board nor fill the other's categories.
TEST(GiftModelTest, TwoBoardsHearOnlyTheirOwnModel) {
  MemberTestApp app;
  MessageRecorder first(app.app()), second(app.app());
  auto one = ScreenModel::newModelWithObserver<GiftModel>(app.app(), first);
  auto two = ScreenModel::newModelWithObserver<GiftModel>(app.app(), second);
  app.server().answerJson("qzv.giftcata.item.get", envelope("Success", {{"giftCataArray", {{{"cata_id", 1}}}}}));
  app.settleOrFail(one->getGiftCata(&first));
  EXPECT_FALSE(first.seen().empty());
  EXPECT_TRUE(second.seen().empty());
  EXPECT_EQ(one->giftCataArray().size(), 1u);
  EXPECT_TRUE(two->giftCataArray().is_null());
}

}  // namespace
}  // namespace qzv::test
