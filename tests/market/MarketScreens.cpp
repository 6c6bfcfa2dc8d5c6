/*
 * Sets up the market for a screen test and builds the sample replies it runs on. The constructor
 * installs the chat client and the root board, registers the common and market modules, then puts
 * recording openers and default answers in place. A tap that would open another page instead adds
 * a line to a list the test can compare. The static helpers only build JSON, so a test can reshape
 * a reply and set it on the server over the default.
 */
#include "tests/market/MarketScreens.h"

#include "accounts/CurrentUserStore.h"
#include "chat/MessageController.h"
#include "common/BoardOpening.h"
#include "common/CommonRegistration.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenGroupList.h"
#include "common/OpenMemberPage.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "market/MarketRegistration.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

// The chat client is installed in the initializer list, ahead of everything in the body, so the
// controller requested below finds it. Members are built in declaration order, so the root board
// also exists before the body installs it.
MarketScreens::MarketScreens()
    : im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))) {
  RootBoard::install(app(), root_);
  registerCommon(app());
  registerMarket(app());
  app().shared<MessageController>();
  // Each records what it was asked for and opens a placeholder page.
  auto record = [this](std::string what) {
    // Returning a real board as well lets the code under test carry on with its push as usual.
    opened.push_back(std::move(what));
    return Board::make<PendingPageBoard>(app(), "opened");
  };
  registerOpener<OpenProduct>(app(), [record](Application&, const OpenProduct& r) { return record("product " + r.pid); });
  registerOpener<OpenSellerProducts>(app(),
                                     [record](Application&, const OpenSellerProducts& r) { return record("seller " + r.uid); });
  registerOpener<OpenMemberPage>(app(), [record](Application&, const OpenMemberPage& r) { return record("member " + r.uid); });
  registerOpener<OpenGroupDetail>(app(), [record](Application&, const OpenGroupDetail& r) {
    return record("group " + textAt(r.groupDetail, "group_id"));
  });
  registerOpener<OpenGroupList>(app(), [record](Application&, const OpenGroupList&) { return record("groups"); });
  // One id is a string and the other a number, so screens are exercised with both forms.
  server.answerJson("qzv.product.catagory.get",
                    envelope("Success", {{"productCataArray", Json::array({{{"cata_id", "1"}, {"cata_name", "服饰鞋包"}},
                                                                          {{"cata_id", 2}, {"cata_name", "数码家电"}}})}}));
  server.answerJson("qzv.product.ext.get", envelope("Success", {{"productExtension", extension({"product_pop"}, 2)}}));
  // Ids 100 to 102 on a last page: a test that wants to load more has to set its own answer.
  server.answerJson("qzv.product.item.search", page(products(3, 100), 1, 0));
  server.answerJson("qzv.msg.info.get", {{"msgInfo", {{"msg", "Success"}}}});
}

MarketScreens::~MarketScreens() = default;

// Adds one entry per call: both flags give "sound+shake", vibrate alone gives "shake", and a call
// with neither leaves no trace.
void MarketScreens::RecordingRoot::ringForNewMessage(bool sound, bool vibrate) {
  if (sound || vibrate) owner_.rings.push_back(sound && vibrate ? "sound+shake" : sound ? "sound" : "shake");
}

// Both the stored user and the login flag are written. If the user cannot be stored, the assertion
// returns before the flag is set.
void MarketScreens::signIn() {
  ASSERT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
  settings().set("loginStatus", Json("logined"));
}

// The id is a number and is repeated in the name, so a row on screen can be traced to its product.
Json MarketScreens::products(int count, int firstId) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i)
    items.push_back({{"product_id", firstId + i},
                     {"product_name", "商品" + std::to_string(firstId + i)},
                     {"product_price", "9.90"},
                     {"product_imgs", Json::array({{{"thum_medium", "http://img.test/p.png"}}})}});
  return items;
}

Json MarketScreens::page(const Json& items, int page, int hasNext) {
  return envelope("Success", {{"page", {{"page_no", page}, {"total_page", 3}, {"has_next", hasNext}}},
                              {"productArray", items}});
}

Json MarketScreens::extension(const std::vector<std::string>& sections, int perSection) {
  Json extension = Json::object();
  // Shared by the sections, so products do not repeat across them: two sections of 2 get 900 and
  // 901, then 902 and 903.
  int id = 900;
  for (const std::string& name : sections) {
    Json recos = Json::array();
    for (int i = 0; i < perSection; ++i) recos.push_back({{"product", products(1, id++)[0]}});
    Json section = {{"product_recos", recos}};
    // The posters share one image and differ only in their user, so a tap on either is told apart
    // by the seller it opens.
    if (name == "product_pop")
      section["pro_posters"] = Json::array({{{"poster_img", "http://img.test/a.png"}, {"poster_user", {{"user_id", "20001"}}}},
                                            {{"poster_img", "http://img.test/a.png"}, {"poster_user", {{"user_id", "20002"}}}}});
    if (name == "group_pop")
      section["group_recos"] = Json::array({{{"user_group", {{"group_id", "50001"}, {"group_name", "摄影"}}}}});
    if (name == "user_pop")
      section["user_recos"] = Json::array({{{"reco_user", {{"user_id", "20004"}, {"user_nick", "浩然"}}}}});
    extension[name] = section;
  }
  return extension;
}

}  // namespace qzv::test
