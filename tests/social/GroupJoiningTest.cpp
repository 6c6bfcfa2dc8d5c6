#include "social/UserGroupDetailBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupFeePayment.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "social/FindModel.h"
#include "social/JoinGroupBoard_iPhone.h"
#include "tests/social/GroupScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Stands in for the payment board: adds the member through the shared
// model once "paid", as the real one does after the payment page.
class PaidJoin : public Board {
 public:
  PaidJoin(Application& app, std::string gid) : Board(app), gid_(std::move(gid)) {
    declareClass("PaidJoin");
    setTemplateOptional();
  }
  // Goes through the same shared model as the group page, which is how the page below learns of
  // the new member. Needs load() to have run.
  void pay() { model_->addGroupMember({{"gid", gid_}}, this); }

 protected:
  void load() override { model_ = &bindShared<FindModel>(); }

 private:
  std::string gid_;
  FindModel* model_ = nullptr;
};

class GroupJoiningTest : public GroupScreens {
 protected:
  // The opener keeps the request in `payment`, where the test can check it, and puts PaidJoin on
  // the stack. Both ways of joining are answered with success, so a wrong turn shows in the
  // counts.
  GroupJoiningTest() {
    registerOpener<OpenGroupFeePayment>(app(), [this](Application& app, const OpenGroupFeePayment& request) {
      payment = request;
      return Board::make<PaidJoin>(app, request.gid);
    });
    server.answerJson("qzv.group.member.add", success());
    server.answerJson("qzv.audit.group.add", success());
  }

  // Role 4 is the non-member here. The approval setting is written into the record after it is
  // built.
  void openNonMember(const Json& price, int app) {
    Json record = groupRecord(501, 4, price);
    record["group_app"] = app;
    answerGroup(record);
    ASSERT_TRUE(openGroup({{"group_id", 501}, {"group_name", "读书会"}}));
  }
  void wallet(const Json& balance) {
    server.answerJson("qzv.wallet.total.get", success({{"walletTotal", {{"price", balance}}}}));
  }

  OpenGroupFeePayment payment;
};

// Each row opens the group page anew, taps to join and then counts which requests went out.
TEST_F(GroupJoiningTest, FeeApprovalAndBalanceDecideTheWay) {
  enum class Way { applies, joins, paysPage };
  struct Case {
    std::string label;
    Json price;
    int groupApp;
    Json balance;  // null: no alert expected
    Way way;
  };
  // Approval counts only when the group is free: with a fee of 5 and approval 1, the way is still
  // joining. The balance must be greater than the fee, not equal: 5.01 against 5 joins, 5.00
  // against 5 goes to the payment page. A missing or unreadable fee counts as 0.
  const std::vector<Case> cases = {
      {"free and open", "0", 0, nullptr, Way::joins},
      {"free with approval", "0.00", 1, nullptr, Way::applies},
      {"missing fee is free", nullptr, 1, nullptr, Way::applies},
      {"non-numeric fee is free", "abc", 0, nullptr, Way::joins},
      {"paid with approval never applies", "5", 1, "5.01", Way::joins},
      {"balance equal: page", "5", 0, "5.00", Way::paysPage},
      {"balance 5.01 against 5: joins", "5", 0, "5.01", Way::joins},
      {"12.50 against 12.50: page", "12.50", 0, "12.50", Way::paysPage},
      {"12.51 against 12.50: joins", "12.50", 0, 12.51, Way::joins},
      {"below the fee: page", "12.50", 0, "3", Way::paysPage},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    server.clearRequests();
    Json record = groupRecord(501, 4, row.price);
    record["group_app"] = row.groupApp;
    // The field is removed altogether, so the row tests a missing fee and not one that is null.
    if (row.price.is_null()) record.erase("group_price");
    answerGroup(record);
    ASSERT_TRUE(openGroup({{"group_id", 501}, {"group_name", "读书会"}}));
    const auto depthBefore = depth();
    if (!row.balance.is_null()) wallet(row.balance);
    ASSERT_TRUE(screen.tap("#join"));
    settle();
    // A balance in the row means a fee, so the alert must come up first. The loading tip is
    // already showing behind it.
    if (!row.balance.is_null()) {
      ASSERT_TRUE(screen.alert());
      EXPECT_TRUE(loading());
      ASSERT_TRUE(screen.chooseAlertButton("确定"));
      settle();
    } else {
      EXPECT_FALSE(screen.alert());
    }
    EXPECT_EQ(sent("qzv.audit.group.add"), row.way == Way::applies ? 1u : 0u);
    EXPECT_EQ(sent("qzv.group.member.add"), row.way == Way::joins ? 1u : 0u);
    if (row.way == Way::applies) {
      EXPECT_EQ(tip(), "请求发送成功！");
    }
    if (row.way == Way::joins) {
      EXPECT_EQ(tip(), "添加成功！");
      EXPECT_EQ(lastField("qzv.group.member.add", "gid"), "501");
      // One fetch from opening the page, one after joining.
      EXPECT_EQ(sent("qzv.usergroup.item.get"), 2u);
    }
    if (row.way == Way::paysPage) {
      EXPECT_EQ(depth(), depthBefore + 1);
      ASSERT_TRUE(top<JoinGroupBoard_iPhone>());
      // The payment page shows the fee as the record has it, so "5" gives "￥5" with no decimals
      // added.
      EXPECT_EQ(screen.text("#phoneName"), "￥" + textAt(record, "group_price"));
      // This way leaves two boards on top, the payment page and the group page; the next row needs
      // both gone.
      screen.stack().pop(false);
      settle();
    }
    screen.stack().pop(false);
    settle();
  }
}

// The record holds the number 12.5, and the alert must say ￥12.50. Approval is on, yet the alert
// comes first because there is a fee.
TEST_F(GroupJoiningTest, TheFeeAlertShowsTheExactFeeAndCancelSendsNothing) {
  openNonMember(12.5, 1);
  ASSERT_TRUE(screen.tap("#join"));
  settle();
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->title(), "申请入群");
  EXPECT_EQ(screen.alert()->message(), "加入该群需要支付入群费￥12.50是否立即支付？");
  EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"确定", "取消"}));
  ASSERT_TRUE(screen.chooseAlertButton("取消"));
  settle();
  EXPECT_FALSE(loading());
  // The wallet is read only after "确定", so cancelling leaves it alone too.
  EXPECT_TRUE(requests("qzv.wallet.total.get").empty());
  EXPECT_TRUE(requests("qzv.group.member.add").empty());
  EXPECT_TRUE(requests("qzv.audit.group.add").empty());
}

// Without a balance there is nothing to decide by: the member is not added and the loading tip has
// to go.
TEST_F(GroupJoiningTest, AFailedWalletReadSaysNetworkError) {
  openNonMember("5", 0);
  server.answer("qzv.wallet.total.get", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#join"));
  settle();
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_TRUE(requests("qzv.group.member.add").empty());
}

TEST_F(GroupJoiningTest, ThePaymentsMemberAdditionRefreshesThePageBelow) {
  openNonMember("12.50", 0);
  // The pointer stays good to the end, since the page remains on the stack under the boards pushed
  // later.
  auto* page = top<UserGroupDetailBoard_iPhone>();
  // 1.00 is below the fee of 12.50, which leads to the payment page.
  wallet("1.00");
  ASSERT_TRUE(screen.tap("#join"));
  settle();
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  ASSERT_TRUE(top<JoinGroupBoard_iPhone>());
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(payment.gid, "501");
  EXPECT_EQ(payment.type, "custom");
  EXPECT_EQ(payment.price, "12.50");
  auto* paying = top<PaidJoin>();
  ASSERT_TRUE(paying);

  // Set before paying, as the page fetches the record as soon as the addition succeeds. Role 3 in
  // place of 4 shows that the new record was taken in.
  answerGroup(groupRecord(501, 3, "12.50"));
  paying->pay();
  settle();
  EXPECT_EQ(page->role(), 3);
  // One fetch from opening, one caused by the addition, although the page was covered at the time.
  EXPECT_EQ(sent("qzv.usergroup.item.get"), 2u);
}

}  // namespace
}  // namespace qzv::test
