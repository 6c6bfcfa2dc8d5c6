/*
 * Drives the signed-in member's own tab: what its card shows, where its list rests after a return,
 * and which pages its rows push. The fixture registers an opener for the entries, so a tap leaves
 * a name in opened and a placeholder page on the stack. Coming back to the tab sends the photo
 * request again, so the server's answer must be set before leaveAndComeBack.
 */
#include "common/BoardOpening.h"
#include "common/OpenAddressBook.h"
#include "common/OpenClaimList.h"
#include "common/OpenGifts.h"
#include "common/OpenOrderList.h"
#include "common/OpenOwnProducts.h"
#include "common/OpenSettings.h"
#include "common/OpenWallet.h"
#include "platform/ui/list/ListView.h"
#include "profiles/UserBoard_iPhone.h"
#include "profiles/UserInfoBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class MeTabTest : public MemberScreens {
 protected:
  MeTabTest() {
    entry<OpenWallet>("wallet");
    entry<OpenOwnProducts>("own products");
    entry<OpenOrderList>("orders");
    entry<OpenGifts>("gifts");
    entry<OpenClaimList>("claims");
    entry<OpenAddressBook>("addresses");
    entry<OpenSettings>("settings");
    server.answerJson("qzv.user.img.signle", success({{"userImg", {{"img_url", "http://img.example/me.png"}}}}));
  }
  // The opener runs long after the constructor has returned, so name is captured by value; this is
  // captured to reach the fixture's opened.
  template <class Request>
  void entry(std::string name) {
    registerOpener<Request>(app(), [this, name](Application& app, const Request&) {
      opened.push_back(name);
      return Board::make<PendingPageBoard>(app, name);
    });
  }
  // Pushes a page over the tab and comes back, as a person leaving for an entry would.
  void leaveAndComeBack() {
    screen.stack().push(Board::make<PageBelow>(app()), false);
    settle();
    screen.stack().pop(false);
    settle();
  }
};

TEST_F(MeTabTest, TheCardShowsTheStoredMemberAndThePhotoOfEachAcceptedReply) {
  open<UserBoard_iPhone>();
  EXPECT_EQ(screen.top()->navigationItem().title(), "我");
  EXPECT_EQ(screen.text("#user-nick"), "小青");
  EXPECT_EQ(screen.text("#user-account"), "青禾号：10001");
  EXPECT_EQ(lastField("qzv.user.img.signle", "uid"), "10001");

  // The stored nick changes first, yet the card keeps 小青 while the photo request fails; 青青 appears
  // only with the next accepted reply.
  signedIn({{"user_id", 10001}, {"user_nick", "青青"}});
  server.answerJson("qzv.user.img.signle", envelope("Failure", "没有照片"));
  leaveAndComeBack();
  EXPECT_EQ(tip(), "加载失败！");
  EXPECT_EQ(screen.text("#user-nick"), "小青");
  settle();
  settle();

  server.answerJson("qzv.user.img.signle", success({{"userImg", {{"img_url", "http://img.example/me.png"}}}}));
  leaveAndComeBack();
  EXPECT_EQ(screen.text("#user-nick"), "青青");
  // One request for the opening, one for the failed return and one for the good return.
  EXPECT_EQ(sent("qzv.user.img.signle"), 3u);
}

TEST_F(MeTabTest, AListLeftAtAnOddOffsetIsPutBackOnAppearing) {
  struct Case {
    Points offset;
    Points after;
    Points topInset;
  };
  auto board = open<UserBoard_iPhone>();
  ListView* list = board->list();
  ASSERT_TRUE(list);
  // Offsets -64, 0 and 64 stay as they are. 30 goes to 0 with the inset kept, while -20 goes to 0
  // and the inset drops from 64 to 0.
  for (const Case& row : {Case{-64, -64, 64}, Case{64, 64, 64}, Case{0, 0, 64}, Case{30, 0, 64}, Case{-20, 0, 0}}) {
    SCOPED_TRACE(row.offset);
    // Set again for each row, so that an inset cleared by one return can't leak into the next
    // case.
    list->setContentInset({64, 0, 0, 0});
    list->setContentOffset({0, row.offset});
    leaveAndComeBack();
    EXPECT_EQ(list->contentInset().top, row.topInset);
    EXPECT_EQ(list->contentOffset().y, row.after);
  }
}

TEST_F(MeTabTest, TheEntriesPushTheirPages) {
  open<UserBoard_iPhone>();
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"#pocketRow", "wallet"}, {"#goodsRow", "own products"}, {"#orderRow", "orders"}, {"#giftRow", "gifts"},
      {"#activistRow", "claims"}, {"#addressRow", "addresses"}, {"#setupRow", "settings"}};
  for (const auto& [row, name] : entries) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(screen.tap(row));
    settle();
    EXPECT_EQ(opened.back(), name);
    EXPECT_EQ(depth(), 2u);
    screen.stack().pop(false);
    settle();
  }
  ASSERT_TRUE(screen.tap("#activeRow"));
  settle();
  // The tab's request carries neither pid nor nick, so the base fixture's "feed " + pid + " " +
  // nick shrinks to the word and two spaces.
  EXPECT_EQ(opened.back(), "feed  ");
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(screen.tap("#infoRow"));
  settle();
  EXPECT_TRUE(top<UserInfoBoard_iPhone>());
}

}  // namespace
}  // namespace qzv::test
