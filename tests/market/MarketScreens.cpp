#include "tests/market/MarketScreens.h"

#include "accounts/CurrentUserStore.h"
#include "chat/MessageController.h"
#include "market/MarketOpeners.h"
#include "market/MarketTemplates.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

MarketScreens::MarketScreens()
    : im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))),
      server(installFakeServer(screen.app())) {
  registerMarket(app());
  app().shared<MessageController>();
  auto& openers = app().shared<MarketOpeners>();
  auto record = [this](const char* what) {
    return [this, what](Board&, const Json& value) { opened.push_back(std::string(what) + " " + asText(value)); };
  };
  openers.productDetail = record("product");
  openers.sellerProducts = record("seller");
  openers.memberPage = record("member");
  openers.groupDetail = [this](Board&, const Json& group) { opened.push_back("group " + textAt(group, "group_id")); };
  openers.groupList = [this](Board&) { opened.push_back("groups"); };
  openers.signIn = [this](Board&) { opened.push_back("sign-in"); };
  server.answerJson("qzv.product.catagory.get",
                    envelope("Success", {{"productCataArray", Json::array({{{"cata_id", "1"}, {"cata_name", "服饰鞋包"}},
                                                                          {{"cata_id", 2}, {"cata_name", "数码家电"}}})}}));
  server.answerJson("qzv.product.ext.get", envelope("Success", {{"productExtension", extension({"product_pop"}, 2)}}));
  server.answerJson("qzv.product.item.search", page(products(3, 100), 1, 0));
  server.answerJson("qzv.msg.info.get", {{"msgInfo", {{"msg", "Success"}}}});
}

MarketScreens::~MarketScreens() = default;

void MarketScreens::signIn() {
  ASSERT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
  settings().set("loginStatus", Json("logined"));
}

Json MarketScreens::envelope(const std::string& msg, const Json& extra, const std::string& detail) {
  Json reply = {{"msgInfo", {{"msg", msg}, {"msgdetail", detail}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
  return reply;
}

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
  int id = 900;
  for (const std::string& name : sections) {
    Json recos = Json::array();
    for (int i = 0; i < perSection; ++i) recos.push_back({{"product", products(1, id++)[0]}});
    Json section = {{"product_recos", recos}};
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

std::string MarketScreens::lastField(std::string_view method, std::string_view key) const {
  auto requests = server.requestsFor(method);
  if (requests.empty()) return "(no request)";
  const std::string* value = requests.back().field(key);
  return value ? *value : "(none)";
}

}  // namespace qzv::test
