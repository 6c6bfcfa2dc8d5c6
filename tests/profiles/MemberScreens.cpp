/*
 * Supplies the signed-in member, the recording openers and the canned replies that the member page
 * tests share. The constructor signs in 10001 and registers openers that write one line per
 * request into opened and return a placeholder page. memberDetail and photos build the records,
 * answerMember has the server send them, and openMember pushes the page that loads them. The
 * replies must therefore be in place before openMember is called, while a test is free to alter
 * the records before handing them over.
 */
#include "tests/profiles/MemberScreens.h"

#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberFeed.h"
#include "common/OpenMemberGroups.h"
#include "common/OpenMemberPage.h"
#include "common/OpenPhotoViewer.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "profiles/CustomUserBoard_iPhone.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

namespace {

// The opener keeps a reference to opened, so that vector has to live as long as openers can run;
// title and describe are copied into it. The line is written before the placeholder page is made,
// so opened tells of a request even if the page is never looked at.
template <class Request>
void record(Application& app, std::vector<std::string>& opened, std::string title,
            std::function<std::string(const Request&)> describe) {
  registerOpener<Request>(app, [&opened, title, describe](Application& app, const Request& request) {
    opened.push_back(describe(request));
    return Board::make<PendingPageBoard>(app, title);
  });
}

}  // namespace

MemberScreens::MemberScreens() {
  // Tests tell the own page from others by this id: 10001 is the signed-in member, any other uid
  // is somebody else.
  signedIn({{"user_id", 10001}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}});
  Application& a = app();
  record<OpenConversation>(a, opened, "会话", [](const OpenConversation& r) {
    return "conversation " + r.chatter + " " + r.blackUser + " " + r.title + " " + textAt(r.userData, "user_id");
  });
  record<OpenGiftGiving>(a, opened, "礼物", [](const OpenGiftGiving& r) { return "gift " + r.receiveId; });
  record<OpenSellerProducts>(a, opened, "商品", [](const OpenSellerProducts& r) { return "products " + r.uid; });
  record<OpenProduct>(a, opened, "商品详情", [](const OpenProduct& r) { return "product " + r.pid; });
  record<OpenMemberGroups>(a, opened, "群组", [](const OpenMemberGroups& r) { return "groups " + r.uid; });
  record<OpenGroupDetail>(a, opened, "群详情",
                          [](const OpenGroupDetail& r) { return "group " + textAt(r.groupDetail, "group_id"); });
  record<OpenMemberFeed>(a, opened, "动态", [](const OpenMemberFeed& r) {
    return "feed " + r.pid + " " + textAt(r.user, "user_nick");
  });
  // The records are written out whole as JSON, so a test can compare them with the wall it sent
  // and notice a dropped or changed field.
  registerOpener<OpenPhotoViewer>(a, [this](Application& app, const OpenPhotoViewer& r) {
    opened.push_back("photos " + std::to_string(r.index) + " " + r.navTitle + " " + toJsonText(r.goods));
    return Board::make<PendingPageBoard>(app, "照片");
  });
}

// relation goes in unchanged, as a number or as text, so tests can try both forms. products and
// groups set the list lengths and max_num alike; a test that wants the two to disagree changes one
// afterwards.
Json MemberScreens::memberDetail(const std::string& id, const Json& relation, int products, int groups) {
  // Ids count up from 501, so two products are 501 and 502. Json::array() keeps the list an empty
  // array, not null, when products is 0.
  Json productList = Json::array();
  for (int i = 0; i < products; ++i)
    productList.push_back({{"product_id", std::to_string(501 + i)},
                           {"product_name", "商品" + std::to_string(i + 1)},
                           {"product_price", "19.99"},
                           {"product_imgs", {{{"thum_img", "http://img.example/p.png"}}}}});
  // Built like the products, with ids from 601: the first group is the "group 601" that tests
  // expect in opened.
  Json groupList = Json::array();
  for (int i = 0; i < groups; ++i)
    groupList.push_back({{"group_id", std::to_string(601 + i)},
                         {"group_name", "群" + std::to_string(i + 1)},
                         {"group_imgs", {{{"group_img_thum", "http://img.example/g.png"}}}}});
  // Numbers are mostly sent as text, such as max_num "1" or user_age "27"; tests put in real
  // numbers where that form matters. The extra braces around the post make dynamics a list with
  // one entry.
  return {{"detail_user",
           {{"user_id", id},
            {"user_nick", "小明"},
            {"user_hxid", "qzv" + id},
            {"user_sys", "0"},
            {"user_gender", {{"gender_id", "1"}, {"gender_img", "http://img.example/m.png"}}},
            {"user_age", "27"},
            {"user_con", "狮子座"},
            {"user_sign", "卖闲置，交朋友"},
            {"user_emotion", {{"em_name", "恋爱中"}}},
            {"user_industry", {{"in_name", "互联网"}}},
            {"user_home", "北京"},
            {"user_hobby", "篮球"},
            {"user_addr", "五道口"},
            {"user_regist", "2015-06-02"},
            {"user_audio", "http://media.example/voice.mp3"},
            {"user_vedio", "http://media.example/intro.mp4"}}},
          {"user_relation", {{"user_rela_id", relation}, {"user_rela_name", "好友"}}},
          {"dynamic_total",
           {{"max_num", "1"},
            {"dynamics", {{{"dynamic_con", "今天天气不错"}, {"dynamic_date", "2015-06-20 18:00:00"}, {"dynamic_imgs", Json::array()}}}}}},
          {"product_total", {{"max_num", std::to_string(products)}, {"products", productList}}},
          {"group_total", {{"max_num", std::to_string(groups)}, {"groups", groupList}}}};
}

// Ids run from 1 to count and appear in both addresses, so no two records are equal unless a test
// copies one. A count of 0 gives an empty array.
Json MemberScreens::photos(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"img_id", std::to_string(i)}, {"img_url", "http://img.example/" + std::to_string(i) + ".png"},
                    {"original_url", "http://img.example/" + std::to_string(i) + "b.png"}});
  return list;
}

// The same reply goes out whatever uid the page asks for, so two different members on the stack
// need answerOthers instead. detail must contain detail_user, which is sent a second time as user.
void MemberScreens::answerMember(const Json& detail, const Json& photoList) {
  server.answerJson("qzv.user.other.get", success({{"userDetail", detail}, {"user", detail["detail_user"]}}));
  server.answerJson("qzv.user.img.get", success({{"userImgArray", photoList}}));
}

CustomUserBoard_iPhone* MemberScreens::openMember(const std::string& uid) {
  // Only the first call lays down PageBelow; later calls push onto whatever is on top, which is
  // how two member pages come to be stacked.
  if (!screen.top()) open<PageBelow>();
  screen.stack().push(openBoard(app(), OpenMemberPage{uid}), true);
  settle();
  settle();
  // Returned after settling twice, so callers can read loaded texts and frames at once. They check
  // the pointer first, as another page could be on top.
  return top<CustomUserBoard_iPhone>();
}

}  // namespace qzv::test
