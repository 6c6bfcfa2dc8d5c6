#include "tests/market/ProductScreens.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/CommonRegistration.h"
#include "common/ConversationFinder.h"
#include "common/OpenConversation.h"
#include "common/OpenMemberPage.h"
#include "common/OpenOrderPlacing.h"
#include "common/OpenProduct.h"
#include "market/MarketRegistration.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

namespace {

// The first board of the stack the product pages are pushed on.
class FirstBoard : public Board {
 public:
  explicit FirstBoard(Application& app) : Board(app) {
    declareClass("FirstBoard_iPhone");
    setTemplateOptional();
  }
};

}  // namespace

// The texts are moved into constant members, so a test can read them at any time and they stay as
// the opening request gave them.
FakeConversation::FakeConversation(Application& app, std::string partner, std::string mark, std::string heading)
    : Board(app), chatter(std::move(partner)), blackUser(std::move(mark)), title(std::move(heading)) {
  declareClass("FakeConversation_iPhone");
  setTemplateOptional();
}

ProductScreens::ProductScreens() {
  registerCommon(app());
  registerMarket(app());
  // The opener captures the fixture and appends to its list, so the entries stand in the order in
  // which the pages were opened.
  registerOpener<OpenOrderPlacing>(app(), [this](Application& app, const OpenOrderPlacing& placing) {
    placings.push_back({placing.marketData, placing.addrArray, placing.extraData});
    return Board::make<PendingPageBoard>(app, "确认订单");
  });
  registerOpener<OpenMemberPage>(app(), [this](Application& app, const OpenMemberPage& request) {
    memberPages.push_back(request.uid);
    return Board::make<PendingPageBoard>(app, "个人主页");
  });
  registerOpener<OpenConversation>(app(), [](Application& app, const OpenConversation& request) {
    return Board::make<FakeConversation>(app, request.chatter, request.blackUser, request.title);
  });
  // Conversations are told apart by their partner alone; the mark and the title play no part. Any
  // other kind of controller fails the cast and counts as no match.
  app().shared<ConversationFinder>().registerTest([](const ViewController& controller, std::string_view chatter) {
    auto* chat = dynamic_cast<const FakeConversation*>(&controller);
    return chat && chat->chatter == chatter;
  });
  screen.open<FirstBoard>();
}

// Both halves are needed for a signed-in state: the member's record in the store and the login
// status in the settings. A store that refuses the record ends the helper before the status is
// set.
void ProductScreens::signIn(const std::string& id) {
  ASSERT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", id}, {"user_nick", "小青"}}));
  settings().set("loginStatus", Json("logined"));
}

// Ids are taken as Json so that a test can give them as a number or as a text, and they go into
// the record unchanged. A count of 0 leaves an empty array in the record, not a missing key.
Json ProductScreens::product(const Json& pid, const Json& sellerId, int pictures, int options, int reviews) {
  Json imgs = Json::array(), extras = Json::array(), evals = Json::array();
  for (int i = 1; i <= pictures; ++i)
    imgs.push_back({{"img", "http://img.test/p" + std::to_string(i) + ".png"},
                    {"thum_img", "http://img.test/t" + std::to_string(i) + ".png"},
                    {"thum_big", "http://img.test/b" + std::to_string(i) + ".png"}});
  // Counting from 1 gives the first option the id "71" and the price "1.00", the second "72" and
  // "2.00", so a test can tell from the value which option was used.
  for (int i = 1; i <= options; ++i)
    extras.push_back({{"extra_id", std::to_string(70 + i)}, {"extra_name", "选项" + std::to_string(i)},
                      {"extra_price", std::to_string(i) + ".00"}});
  for (int i = 1; i <= reviews; ++i)
    evals.push_back({{"user_id", std::to_string(10100 + i)}, {"user_nick", "评价人"}, {"eval_date", "2015-03-01"},
                     {"eval_con", "很好"}, {"eval_score", 5}});
  // The review total is the number of reviews built above, so the two agree. The seller's
  // "user_hxid" is made from the id: seller 2 gets "qzv2", whether the id came as a number or a
  // text.
  return {{"product_id", pid},
          {"product_name", "法式碎花连衣裙"},
          {"product_detail", "实物拍摄，品质保证。"},
          {"product_price", "89.00"},
          {"product_number", "7"},
          {"product_onsale", "1"},
          {"product_eval", std::to_string(reviews)},
          {"product_good", 0.96},
          {"product_imgs", imgs},
          {"product_extras", extras},
          {"product_evals", evals},
          {"user", {{"user_id", sellerId}, {"user_hxid", "qzv" + asText(sellerId)}, {"user_nick", "小青的衣橱"}}}};
}

// The page is pushed without animation and settled, so its detail reply must be prepared before
// this call. The returned reference is valid only while the stack keeps the page.
Board& ProductScreens::openProduct(const std::string& pid) {
  auto page = openBoard(app(), OpenProduct{pid});
  screen.stack().push(page, false);
  settle();
  return *static_cast<Board*>(page.get());
}

}  // namespace qzv::test
