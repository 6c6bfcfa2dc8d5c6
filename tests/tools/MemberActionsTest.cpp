// What members do through the sample server shows in later replies, for the
// member who acted and for the other member, and stays across a restart on
// the same state file.
#include "common/UrlAndParam.h"
#include "generated/BuildPaths.h"
#include "tests/support/TestApp.h"
#include "tools/sample-server/SampleServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";
// These are C strings, so a comparison needs a std::string on the other side, as the results of
// firstOf() and relation() are; comparing two of them with == would compare addresses.
constexpr const char* qing = "10001";  // 小青
constexpr const char* ming = "10002";  // 小明

// Each test gets its own temporary folder and so a state file of its own, which keeps a change
// made in one test out of the others. Tests act through call(), as a client would, and check the
// outcome by asking again, often as the other member.
class MemberActionsTest : public ::testing::Test {
 protected:
  // ASSERT_GT needs a function returning void, so the start check works in restart() but would not
  // compile in this constructor. If it fails here, googletest does not run the test body.
  MemberActionsTest() { restart(); }

  // A server on the same state file, as the next run starts it.
  void restart() {
    // The old server goes first. With the assignment alone, the new server would be constructed
    // while the old one was still alive on the same state file.
    server.reset();
    server = std::make_unique<SampleServer>(SampleServerOptions{
        sampleData, settings.text("app_key"), settings.text("app_secret"), "/api/rest", state.string()});
    // No port is passed in, so the one in use may change with each start; it has to be read from
    // port() again after restart().
    ASSERT_GT(server->start(), 0);
  }

  // The reply to a signed call of `method`.
  Json call(const std::string& method, httplib::Params form) {
    // method and app_key go in before signing because the signature covers them too. Params can
    // hold a key twice while signedParams keeps one value for each, so callers should not pass
    // these names themselves.
    form.emplace("method", method);
    form.emplace("app_key", settings.text("app_key"));
    Json signedParams = Json::object();
    for (const auto& [key, value] : form) signedParams[key] = value;
    form.emplace("sign", signatureOf(signedParams, settings.text("app_secret")));
    httplib::Client client("127.0.0.1", server->port());
    httplib::Result result = client.Post("/api/rest", form);
    // A failed connection, another status and an unreadable body all come back as a null Json, so
    // the caller cannot tell them apart.
    if (!result || result->status != 200) return Json();
    return parseJson(result->body).value_or(Json());
  }

  static std::string msg(const Json& reply) { return textAt(reply.value("msgInfo", Json::object()), "msg"); }

  // The members of the member's list (state "1" followed, "2" fans).
  std::vector<std::string> fanIds(const std::string& uid, const char* state) {
    std::vector<std::string> ids;
    // The reply needs a name here: looping over call(...)["userConcernArray"] directly would,
    // before C++23, walk a reference into a reply already destroyed. Being const, it also gains no
    // new members from the lookups.
    const Json reply = call("qzv.user.concern.get", {{"uid", uid}, {"state", state}});
    for (const Json& row : reply["userConcernArray"])
      ids.push_back(textAt(row["concern_user"], "user_id"));
    return ids;
  }

  std::string firstOf(const std::string& uid, const char* state) {
    // The tests read the front entry as the newest one. An empty list gives "", so a comparison
    // with an id simply fails.
    const auto ids = fanIds(uid, state);
    return ids.empty() ? std::string() : ids.front();
  }

  std::string relation(const std::string& viewer, const std::string& other) {
    // The answer says what other is to viewer, not the reverse. The profile asked for goes in as
    // uid and the viewer as bid, so relation("10086", qing) sends uid 10001 and bid 10086.
    return textAt(call("qzv.user.other.get", {{"uid", other}, {"bid", viewer}})["userDetail"]["user_relation"],
                  "user_rela_name");
  }

  // The first order of the member's list (state "1" bought, "2" sold).
  Json firstOrder(const std::string& uid, const char* state) {
    // The entry is copied out of the temporary reply, so the result outlives it. As with
    // firstOf(), a new order is expected at index 0.
    return call("qzv.order.item.search", {{"uid", uid}, {"state", state}, {"page_no", "1"}})["orderArray"][0];
  }

  static std::string stateName(const Json& order) { return textAt(order["order_status"], "order_status_name"); }

  // The order of these members matters: state is built from dir, and server, being last, is
  // destroyed first, before the folder its state file is in.
  TempDir dir;
  std::filesystem::path state = dir.path() / "server.sqlite";
  BuildSettings settings = testSettings();
  std::unique_ptr<SampleServer> server;
};

// Follows are one-way, and the test changes one direction at a time: first qing to 10086, then
// 10086 to qing, then the first is taken away while the second stays. The relation read after each
// change is 粉丝, 好友 and 已关注 in turn.
TEST_F(MemberActionsTest, AFollowShowsOnBothMembersListsAndRelationsUntilUndone) {
  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", qing}, {"cid", "10086"}})), "Success");
  EXPECT_EQ(firstOf(qing, "1"), "10086");
  EXPECT_EQ(firstOf("10086", "2"), qing);
  EXPECT_EQ(relation("10086", qing), "粉丝");

  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", "10086"}, {"cid", qing}})), "Success");
  EXPECT_EQ(relation(qing, "10086"), "好友");

  ASSERT_EQ(msg(call("qzv.user.concern.del", {{"uid", qing}, {"cid", "10086"}})), "Success");
  const auto following = fanIds(qing, "1");
  EXPECT_EQ(std::count(following.begin(), following.end(), "10086"), 0);
  // Only the follow from 10086 to qing is left, so 10086 now sees someone followed who does not
  // follow back.
  EXPECT_EQ(relation("10086", qing), "已关注");
  // A member the folder lists can be unfollowed too.
  ASSERT_EQ(msg(call("qzv.user.concern.del", {{"uid", qing}, {"cid", ming}})), "Success");
  const auto after = fanIds(qing, "1");
  EXPECT_EQ(std::count(after.begin(), after.end(), ming), 0);
}

TEST_F(MemberActionsTest, TheFolderListsAreTheSampleMembersAndOtherMembersListTheirOwnFollows) {
  // The sample member's lists are the folder's, page by page in its order.
  const Json folderFirst = call("qzv.user.concern.get", {{"uid", qing}, {"state", "1"}, {"page_no", "1"}});
  // The list has 23 entries, served 20 to a page: the first page is full and has_next is 1, the
  // second holds the remaining 3 and has_next is 0.
  ASSERT_EQ(folderFirst["userConcernArray"].size(), 20u);
  EXPECT_EQ(textAt(folderFirst["userConcernArray"][0]["concern_user"], "user_nick"), "阿珍");
  EXPECT_EQ(textAt(folderFirst["page"], "has_next"), "1");
  const Json folderSecond = call("qzv.user.concern.get", {{"uid", qing}, {"state", "1"}, {"page_no", "2"}});
  ASSERT_EQ(folderSecond["userConcernArray"].size(), 3u);
  EXPECT_EQ(textAt(folderSecond["userConcernArray"][0]["concern_user"], "user_id"), "10123");
  EXPECT_EQ(textAt(folderSecond["page"], "has_next"), "0");
  EXPECT_EQ(firstOf(qing, "2"), ming);

  // 小明's lists are what members did: he is the folder's fan of 小青, and
  // follows no one else; his fans, friends and blacklist start empty.
  EXPECT_EQ(fanIds(ming, "1"), std::vector<std::string>{qing});
  EXPECT_TRUE(fanIds(ming, "2").empty());
  EXPECT_TRUE(call("qzv.user.friend.get", {{"uid", ming}, {"page_no", "1"}})["userArray"].empty());
  EXPECT_TRUE(call("qzv.user.blacklist.get", {{"uid", ming}, {"page_no", "1"}})["blacklistArray"].empty());
  EXPECT_EQ(relation(qing, ming), "粉丝");

  // ming already follows qing from the folder data, so this one call completes the pair: qing
  // appears among his fans and friends, and the relation goes from 粉丝 to 好友.
  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", qing}, {"cid", ming}})), "Success");
  EXPECT_EQ(fanIds(ming, "2"), std::vector<std::string>{qing});
  const Json friends = call("qzv.user.friend.get", {{"uid", ming}, {"page_no", "1"}});
  ASSERT_EQ(friends["userArray"].size(), 1u);
  EXPECT_EQ(textAt(friends["userArray"][0], "user_nick"), "小青");
  EXPECT_EQ(textAt(friends["page"], "has_next"), "0");
  EXPECT_EQ(relation(qing, ming), "好友");

  // A folder member unfollowed stays unfollowed after a restart, which
  // seeds nothing again, and keeps his folder name when followed again.
  ASSERT_EQ(msg(call("qzv.user.concern.del", {{"uid", qing}, {"cid", "10104"}})), "Success");
  restart();
  auto following = fanIds(qing, "1");
  EXPECT_EQ(std::count(following.begin(), following.end(), "10104"), 0);
  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", qing}, {"cid", "10104"}})), "Success");
  // The follow sends only the id 10104, so the nickname checked below has to come from the
  // server's own data. The row is searched for by id because its place on the page is not part of
  // this check.
  const Json again = call("qzv.user.concern.get", {{"uid", qing}, {"state", "1"}, {"page_no", "1"}});
  const auto row = std::find_if(again["userConcernArray"].begin(), again["userConcernArray"].end(),
                                [](const Json& row) { return textAt(row["concern_user"], "user_id") == "10104"; });
  ASSERT_NE(row, again["userConcernArray"].end());
  EXPECT_EQ(textAt((*row)["concern_user"], "user_nick"), "木子");
}

TEST_F(MemberActionsTest, MembersWhoFollowEachOtherAreOnBothFriendListsUntilOneStops) {
  // The member's friends ("nick" filters by nickname).
  auto friendIds = [&](const std::string& uid, const std::string& nick = "") {
    httplib::Params params{{"uid", uid}, {"page_no", "1"}, {"page_size", "20"}};
    // With no nick the field is left out altogether, so the request carries no filter.
    if (!nick.empty()) params.emplace("nick", nick);
    const Json reply = call("qzv.user.friend.get", params);
    std::vector<std::string> ids;
    for (const Json& row : reply["userArray"]) ids.push_back(textAt(row, "user_id"));
    return ids;
  };
  auto has = [](const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  // A member is never among the own friends, though the folder lists him.
  EXPECT_FALSE(has(friendIds(ming), ming));

  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", qing}, {"cid", "10086"}})), "Success");
  EXPECT_FALSE(has(friendIds(qing), "10086"));
  EXPECT_FALSE(has(friendIds("10086"), qing));
  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", "10086"}, {"cid", qing}})), "Success");
  ASSERT_FALSE(friendIds(qing).empty());
  EXPECT_EQ(friendIds(qing).front(), "10086");
  EXPECT_TRUE(has(friendIds("10086"), qing));
  // The nickname is read from the reply and must not be empty: friendIds() would then leave the
  // filter out, and the check with it would pass without filtering anything.
  const Json newFriend = call("qzv.user.friend.get", {{"uid", qing}, {"page_no", "1"}})["userArray"][0];
  EXPECT_FALSE(textAt(newFriend, "user_nick").empty());
  EXPECT_TRUE(has(friendIds(qing, textAt(newFriend, "user_nick")), "10086"));
  EXPECT_FALSE(has(friendIds(qing, "木子"), "10086"));

  // This time the other side stops. qing still follows 10086, yet the pair disappears from both
  // friend lists.
  ASSERT_EQ(msg(call("qzv.user.concern.del", {{"uid", "10086"}, {"cid", qing}})), "Success");
  EXPECT_FALSE(has(friendIds(qing), "10086"));
  EXPECT_FALSE(has(friendIds("10086"), qing));
  // A friend the folder lists leaves the list once unfollowed.
  ASSERT_TRUE(has(friendIds(qing), ming));
  ASSERT_EQ(msg(call("qzv.user.concern.del", {{"uid", ming}, {"cid", qing}})), "Success");
  EXPECT_FALSE(has(friendIds(qing), ming));
}

TEST_F(MemberActionsTest, ABlockShowsOnTheBlockersBlacklistUntilLifted) {
  auto blocked = [&](const std::string& uid) {
    std::vector<std::string> ids;
    const Json reply = call("qzv.user.blacklist.get", {{"uid", uid}, {"page_no", "1"}});
    for (const Json& row : reply["blacklistArray"]) ids.push_back(textAt(row["backlist_user"], "user_id"));
    return ids;
  };
  // bid is the member being blocked here, whereas relation() sends the viewer under the same name.
  ASSERT_EQ(msg(call("qzv.user.blacklist.add", {{"uid", qing}, {"bid", "10086"}})), "Success");
  ASSERT_FALSE(blocked(qing).empty());
  EXPECT_EQ(blocked(qing).front(), "10086");
  const auto others = blocked(ming);
  EXPECT_EQ(std::count(others.begin(), others.end(), "10086"), 0);
  ASSERT_EQ(msg(call("qzv.user.blacklist.del", {{"uid", qing}, {"bid", "10086"}})), "Success");
  const auto lifted = blocked(qing);
  EXPECT_EQ(std::count(lifted.begin(), lifted.end(), "10086"), 0);
}

TEST_F(MemberActionsTest, APublishedProductIsListedAndPutIntoTheWarehouseAndBack) {
  // The picture address contains {{server}}, which the server has to fill in with its own address;
  // the check on img below looks for the result.
  const Json added = call("qzv.product.item.add", {{"uid", qing}, {"pcid", "2"}, {"name", "手冲咖啡壶"},
                                                   {"detail", "九成新"}, {"number", "2"}, {"price", "88.00"},
                                                   {"onsale", "1"}, {"imgs", R"({"imgs":[{"img":"{{server}}/p.png"}]})"}});
  ASSERT_EQ(msg(added), "Success");
  const std::string pid = textAt(added["product"], "product_id");
  const Json record = call("qzv.product.item.get", {{"pid", pid}})["product"];
  EXPECT_EQ(textAt(record, "product_name"), "手冲咖啡壶");
  EXPECT_EQ(textAt(record["user"], "user_id"), qing);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // the prefix.
  EXPECT_EQ(textAt(record["product_imgs"][0], "img").rfind("http://127.0.0.1:", 0), 0u);

  // True when the product is first on page 1, which is where the newest is expected. False
  // therefore means that it does not lead the list, not that it is nowhere in it.
  auto leads = [&](httplib::Params params) {
    params.emplace("page_no", "1");
    return textAt(call("qzv.product.item.search", params)["productArray"][0], "product_id") == pid;
  };
  EXPECT_TRUE(leads({{"pcid", "2"}}));
  EXPECT_TRUE(leads({{"uid", qing}, {"onsale", "1"}}));
  EXPECT_FALSE(leads({{"uid", qing}, {"onsale", "0"}}));
  EXPECT_FALSE(leads({{"pcid", "3"}}));

  ASSERT_EQ(msg(call("qzv.product.edit.delisting", {{"uid", qing}, {"pid", pid}})), "Success");
  EXPECT_FALSE(leads({{"uid", qing}, {"onsale", "1"}}));
  EXPECT_TRUE(leads({{"uid", qing}, {"onsale", "0"}}));
  EXPECT_FALSE(leads({{"pcid", "2"}}));
  // The same request fails for ming, who is not the seller, and succeeds for qing. It also sets
  // the number on sale to 1, replacing the 2 it was published with, as the last check confirms.
  EXPECT_EQ(msg(call("qzv.product.edit.listing", {{"uid", ming}, {"pid", pid}, {"number", "1"}})), "Failure");
  ASSERT_EQ(msg(call("qzv.product.edit.listing", {{"uid", qing}, {"pid", pid}, {"number", "1"}})), "Success");
  // Only the price is sent, so the edit must leave the rest alone: the product is still on sale
  // and its number is still 1.
  ASSERT_EQ(msg(call("qzv.product.item.edit", {{"uid", qing}, {"pid", pid}, {"price", "66.00"}})), "Success");
  const Json listed = call("qzv.product.item.search", {{"uid", qing}, {"onsale", "1"}, {"page_no", "1"}})["productArray"][0];
  EXPECT_EQ(textAt(listed, "product_price"), "66.00");
  EXPECT_EQ(textAt(listed, "product_number"), "1");
}

TEST_F(MemberActionsTest, APublishedProductsPicturesAreKeptServedAndChanged) {
  // The picture is uploaded before there is a product, so no pid is sent; the img_id in the reply
  // ties it to the product published later.
  const Json uploaded = call("qzv.product.img.add", {{"img", "/9j/4AAQ"}})["productImg"];
  const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
  const std::string address = textAt(uploaded, "thum_img");
  ASSERT_EQ(address.rfind(own + "/uploads/", 0), 0u) << address;
  httplib::Client client("127.0.0.1", server->port());
  httplib::Result served = client.Get(address.substr(own.size()));
  ASSERT_TRUE(served);
  // Eight Base64 characters carry six bytes. The length is given because the fifth byte is zero:
  // without it the expected string would end after four bytes.
  EXPECT_EQ(served->body, std::string("\xff\xd8\xff\xe0\x00\x10", 6));

  // imgs travels as JSON text inside a form field. The nested braces build an object whose imgs is
  // an array with one object in it, so removing a pair would change the shape.
  const Json images = Json{{"imgs", Json::array({{{"img", address}, {"img_id", textAt(uploaded, "img_id")}}})}};
  const std::string pid = textAt(call("qzv.product.item.add", {{"uid", qing}, {"pcid", "2"}, {"name", "陶瓷杯"},
                                                               {"price", "20.00"}, {"number", "1"},
                                                               {"imgs", toJsonText(images)}})["product"],
                                 "product_id");
  auto pictureIds = [&] {
    std::vector<std::string> ids;
    const Json reply = call("qzv.product.img.get", {{"pid", pid}});
    for (const Json& row : reply["productImgArray"]) ids.push_back(textAt(row, "img_id"));
    return ids;
  };
  ASSERT_EQ(pictureIds(), std::vector<std::string>{textAt(uploaded, "img_id")});
  const std::string second = textAt(call("qzv.product.img.add", {{"pid", pid}, {"img", "/9j/4AAR"}})["productImg"], "img_id");
  EXPECT_EQ(pictureIds(), (std::vector<std::string>{textAt(uploaded, "img_id"), second}));
  // The two ids trade places: [first, second] becomes [second, first]. Neither picture is lost,
  // which the comparison of the whole list shows.
  ASSERT_EQ(msg(call("qzv.product.img.change", {{"pid", pid}, {"oimgId", second}, {"nimgId", textAt(uploaded, "img_id")}})),
            "Success");
  EXPECT_EQ(pictureIds(), (std::vector<std::string>{second, textAt(uploaded, "img_id")}));
  ASSERT_EQ(msg(call("qzv.product.img.del", {{"pid", pid}, {"imgid", second}})), "Success");
  EXPECT_EQ(pictureIds(), std::vector<std::string>{textAt(uploaded, "img_id")});

  // The address the client sent back names the server, whatever port its next run has.
  restart();
  // Built again after the restart, while own keeps the earlier address so that its length can
  // still be cut from address. The path has to stay the same and the part before it has to name
  // the current server.
  const std::string next = "http://127.0.0.1:" + std::to_string(server->port());
  EXPECT_EQ(textAt(call("qzv.product.item.get", {{"pid", pid}})["product"]["product_imgs"][0], "img"),
            next + address.substr(own.size()));
}

TEST_F(MemberActionsTest, APictureSentWithThePublishIsKeptAndServedAsAnUpload) {
  // The form escapes the Base64 text once.
  const Json images = Json{{"imgs", Json::array({{{"img", "%2F9j%2F4AAQ"}}})}};
  // httplib escapes the form once more on sending and the server undoes that, so the img text
  // reaches it with %2F still in it. The served bytes below match only if the text is unescaped
  // again before the Base64 is decoded.
  const Json added = call("qzv.product.item.add", {{"uid", qing}, {"pcid", "2"}, {"name", "青瓷茶杯"},
                                                   {"price", "36.00"}, {"number", "1"}, {"imgs", toJsonText(images)}});
  ASSERT_EQ(msg(added), "Success");
  const Json record = call("qzv.product.item.get", {{"pid", textAt(added["product"], "product_id")}})["product"];
  const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
  const std::string address = textAt(record["product_imgs"][0], "thum_img");
  ASSERT_EQ(address.rfind(own + "/uploads/products/", 0), 0u) << address;
  httplib::Client client("127.0.0.1", server->port());
  httplib::Result served = client.Get(address.substr(own.size()));
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, std::string("\xff\xd8\xff\xe0\x00\x10", 6));
}

TEST_F(MemberActionsTest, AnOrderMovesOnBothMembersListsFromPlacedToReviewed) {
  // 小明 buys 小青's dress (39.90) with its gift box (12.50), two of them.
  const Json placed = call("qzv.order.item.add", {{"buyer_id", ming}, {"seller_id", qing}, {"pid", "31001"},
                                                  {"num", "2"}, {"eid", "310011"}, {"aid", "31"}});
  ASSERT_EQ(msg(placed), "Success");
  const std::string orderNum = textAt(placed, "order_num");
  const Json sold = firstOrder(qing, "2");
  ASSERT_EQ(textAt(sold, "order_num"), orderNum);
  // (39.90 + 12.50) x 2 = 104.80: the extra is charged for each piece, not once for the order.
  EXPECT_EQ(textAt(sold, "order_acc"), "104.80");
  // order_user is the other party: the seller's list shows the buyer, and the buyer's list shows
  // the seller.
  EXPECT_EQ(textAt(sold["order_user"], "user_id"), ming);
  EXPECT_EQ(textAt(firstOrder(ming, "1")["order_user"], "user_id"), qing);
  EXPECT_NE(textAt(firstOrder(qing, "1"), "order_num"), orderNum);

  // The deposit comes before the balance is read, so the only change between the two readings is
  // the payment itself.
  ASSERT_EQ(msg(call("qzv.deposit.records.add", {{"uid", ming}, {"price", "100.00"}})), "Success");
  const Money before = Money::fromMember(call("qzv.wallet.total.get", {{"uid", ming}})["walletTotal"], "price");
  // Shipping an unpaid order is refused. The same request succeeds after the payment, which shows
  // that the order's state was the reason.
  EXPECT_EQ(msg(call("qzv.order.ship.add", {{"order_num", orderNum}, {"logis_id", "1"}, {"logis_num", "SF1"}})),
            "Failure");
  const Json paid = call("qzv.order.item.pay", {{"buyer_id", ming}, {"order_num", orderNum}});
  ASSERT_EQ(msg(paid), "Success") << toJsonText(paid);
  EXPECT_EQ(Money::fromMember(call("qzv.wallet.total.get", {{"uid", ming}})["walletTotal"], "price"),
            before - *Money::parse("104.80"));
  EXPECT_EQ(stateName(firstOrder(qing, "2")), "买家已付款");
  EXPECT_EQ(msg(call("qzv.order.item.pay", {{"buyer_id", ming}, {"order_num", orderNum}})), "Failure");

  ASSERT_EQ(msg(call("qzv.order.ship.add", {{"order_num", orderNum}, {"logis_id", "1"}, {"logis_num", "SF1"}})),
            "Success");
  const Json shipped = call("qzv.order.item.get", {{"uid", ming}, {"order_num", orderNum}})["order"];
  EXPECT_EQ(stateName(shipped), "卖家已发货");
  EXPECT_EQ(textAt(shipped["order_ship"]["logistics"], "logis_name"), "顺丰快递");

  ASSERT_EQ(msg(call("qzv.confirm.eval.add", {{"buyer_id", ming}, {"order_num", orderNum}, {"score", "5"},
                                              {"content", "很好"}})),
            "Success");
  EXPECT_EQ(stateName(firstOrder(qing, "2")), "交易成功");
  EXPECT_EQ(stateName(firstOrder(ming, "1")), "交易成功");

  // Deleting takes the order off the buyer's list only; the seller's still starts with it.
  ASSERT_EQ(msg(call("qzv.order.item.del", {{"uid", ming}, {"order_num", orderNum}})), "Success");
  EXPECT_NE(textAt(firstOrder(ming, "1"), "order_num"), orderNum);
  EXPECT_EQ(textAt(firstOrder(qing, "2"), "order_num"), orderNum);
}

TEST_F(MemberActionsTest, ARightsClaimShowsOnBothSidesWithItsStatements) {
  // No eid or aid is sent, so the total is the product's 39.90 alone, the amount the claim then
  // shows as rights_price.
  const std::string orderNum = textAt(call("qzv.order.item.add", {{"buyer_id", ming}, {"seller_id", qing},
                                                                  {"pid", "31001"}, {"num", "1"}}),
                                      "order_num");
  // The member goes in as user_id in this call, while the reply and the lookups below use uid. The
  // claim is accepted on an order that has not been paid.
  ASSERT_EQ(msg(call("qzv.user.rights.add", {{"user_id", ming}, {"order_num", orderNum}, {"detail", "有破损"},
                                             {"imgs", R"({"imgs":[{"img":"/9j/4AAQ"}]})"}})),
            "Success");
  auto firstClaim = [&](const std::string& uid, const char* state) {
    return call("qzv.user.rights.get", {{"uid", uid}, {"state", state}, {"page_no", "1"}})["userRightsArray"][0];
  };
  const Json filed = firstClaim(ming, "1");
  EXPECT_EQ(textAt(filed["rights_order"], "order_num"), orderNum);
  EXPECT_EQ(textAt(filed, "rights_price"), "39.90");
  // The same rights_num under qing's state 2 shows that both sides see one claim, not a copy each.
  EXPECT_EQ(textAt(firstClaim(qing, "2"), "rights_num"), textAt(filed, "rights_num"));
  EXPECT_NE(textAt(firstClaim(qing, "1"), "rights_num"), textAt(filed, "rights_num"));
  EXPECT_EQ(textAt(firstOrder(ming, "1"), "order_rights"), "1");

  // The spellings of this method and of qzv.user.rights.signle below are the names the server
  // answers to, so they have to stay as they are.
  ASSERT_EQ(msg(call("qzv.rigths.detail.add", {{"uid", qing}, {"rights_num", textAt(filed, "rights_num")},
                                               {"detail", "已补发"}})),
            "Success");
  const Json record = call("qzv.user.rights.signle", {{"order_num", orderNum}})["userRights"];
  // The text the claim was filed with counts as the first statement, so one added reply makes two.
  // The order is oldest first, unlike the lists, which put the newest in front.
  ASSERT_EQ(record["rights_details"].size(), 2u);
  EXPECT_EQ(textAt(record["rights_details"][0], "detail_con"), "有破损");
  EXPECT_EQ(record["rights_details"][0]["detail_imgs"].size(), 1u);
  EXPECT_EQ(textAt(record["rights_details"][1]["detail_user"], "user_id"), qing);
}

TEST_F(MemberActionsTest, AnOrderTheWalletDoesNotCoverStaysUnpaid) {
  // The sample balance does not cover a thousand headphones.
  const Json placed = call("qzv.order.item.add", {{"buyer_id", ming}, {"seller_id", qing}, {"pid", "30011"},
                                                  {"num", "1000"}});
  const std::string orderNum = textAt(placed, "order_num");
  // The balance matters at payment, not when the order is placed. The reason for the refusal is in
  // msgdetail, and the order keeps waiting for payment.
  const Json refused = call("qzv.order.item.pay", {{"buyer_id", ming}, {"order_num", orderNum}});
  EXPECT_EQ(textAt(refused["msgInfo"], "msgdetail"), "余额不足");
  EXPECT_EQ(stateName(firstOrder(ming, "1")), "等待买家付款");
}

TEST_F(MemberActionsTest, AFeedPostLeadsTheFeedAndThePostersPosts) {
  ASSERT_EQ(msg(call("qzv.userdynamic.item.add", {{"uid", ming}, {"content", "今天的晚霞"}})), "Success");
  const Json feed = call("qzv.userdynamic.item.search", {{"page_no", "1"}})["userDynamicArray"];
  EXPECT_EQ(textAt(feed[0], "dynamic_con"), "今天的晚霞");
  EXPECT_EQ(textAt(feed[0]["user"], "user_nick"), "小明");
  const std::string did = textAt(feed[0], "dynamic_id");
  EXPECT_EQ(textAt(call("qzv.userdynamic.item.get", {{"uid", qing}, {"did", did}})["userDynamic"], "dynamic_con"),
            "今天的晚霞");
  // pid is the poster here, and it narrows the feed to that member's posts; in the product calls
  // the same name holds a product id.
  EXPECT_EQ(textAt(call("qzv.userdynamic.item.search", {{"pid", ming}, {"page_no", "1"}})["userDynamicArray"][0],
                   "dynamic_id"),
            did);
  EXPECT_NE(textAt(call("qzv.userdynamic.item.search", {{"pid", qing}, {"page_no", "1"}})["userDynamicArray"][0],
                   "dynamic_id"),
            did);
  EXPECT_NE(textAt(call("qzv.userdynamic.item.search", {{"page_no", "2"}})["userDynamicArray"][0], "dynamic_id"), did);
}

TEST_F(MemberActionsTest, ACommentAndALikeLeadThePostsRepliesAndNoticeItsOwner) {
  ASSERT_EQ(msg(call("qzv.userdynamic.item.add", {{"uid", ming}, {"content", "新买的相机"}})), "Success");
  const std::string did = textAt(call("qzv.userdynamic.item.search", {{"page_no", "1"}})["userDynamicArray"][0], "dynamic_id");
  // The same method makes a comment when content is sent and a like when it is not; they are read
  // back under cid 2 and cid 1.
  ASSERT_EQ(msg(call("qzv.dynamicreply.item.add", {{"uid", qing}, {"did", did}, {"content", "真好看"}})), "Success");
  ASSERT_EQ(msg(call("qzv.dynamicreply.item.add", {{"uid", qing}, {"did", did}})), "Success");

  // A new post has only the replies it was given, on no page but the first,
  // and its page counts them.
  const Json commentPage = call("qzv.dynamicreply.item.get", {{"did", did}, {"cid", "2"}, {"page_no", "1"}});
  const Json comments = commentPage["dynamicReplyArray"];
  ASSERT_EQ(comments.size(), 1u);
  // These two are compared as numbers, so a reply that sent them as text would fail.
  EXPECT_EQ(commentPage["page"]["total_results"], 1);
  EXPECT_EQ(commentPage["page"]["has_next"], 0);
  EXPECT_TRUE(call("qzv.dynamicreply.item.get", {{"did", did}, {"cid", "2"}, {"page_no", "2"}})["dynamicReplyArray"].empty());
  const Json& comment = comments[0];
  EXPECT_EQ(textAt(comment, "replay_con"), "真好看");
  EXPECT_EQ(textAt(comment["user"], "user_nick"), "小青");
  const Json like = call("qzv.dynamicreply.item.get", {{"did", did}, {"cid", "1"}, {"page_no", "1"}})["dynamicReplyArray"][0];
  EXPECT_EQ(textAt(like, "replay_con"), "");
  EXPECT_EQ(textAt(like["user"], "user_id"), qing);
  // A folder post's comment leads the folder's.
  const std::string folderPost = "1001";
  const Json folderPage = call("qzv.dynamicreply.item.get", {{"did", folderPost}, {"cid", "2"}, {"page_no", "1"}});
  // The folder's post has replies of its own, so the checks are relative: the page must grow by
  // one and total_results by one. The first holds only while page 1 has room for another row.
  const std::size_t before = folderPage["dynamicReplyArray"].size();
  ASSERT_EQ(msg(call("qzv.dynamicreply.item.add", {{"uid", ming}, {"did", folderPost}, {"content", "不错"}})), "Success");
  const Json folderCommentPage = call("qzv.dynamicreply.item.get", {{"did", folderPost}, {"cid", "2"}, {"page_no", "1"}});
  const Json folderComments = folderCommentPage["dynamicReplyArray"];
  ASSERT_EQ(folderComments.size(), before + 1);
  EXPECT_EQ(folderCommentPage["page"]["total_results"], folderPage["page"]["total_results"].get<long long>() + 1);
  EXPECT_EQ(textAt(folderComments[0], "replay_con"), "不错");

  const Json post = call("qzv.userdynamic.item.get", {{"uid", ming}, {"did", did}})["userDynamic"];
  EXPECT_EQ(textAt(post, "reply_nums"), "1");
  EXPECT_EQ(textAt(post, "goods_nums"), "1");
  const Json notices = call("qzv.dynamic.msg.get", {{"uid", ming}, {"page_no", "1"}})["dynamicMsgInfoArray"];
  // Newest first: the like was sent after the comment, so it is at index 0.
  EXPECT_EQ(textAt(notices[0], "msg_content"), "小青 赞了你的动态");
  EXPECT_EQ(textAt(notices[1], "msg_content"), "小青 评论了你的动态：真好看");
  EXPECT_NE(textAt(call("qzv.dynamic.msg.get", {{"uid", qing}, {"page_no", "1"}})["dynamicMsgInfoArray"][0], "msg_content"),
            "小青 赞了你的动态");
}

TEST_F(MemberActionsTest, AMemberWhoJoinsAGroupIsAmongItsMembersUntilLeaving) {
  auto group = [&](const std::string& viewer) {
    return call("qzv.usergroup.item.get", {{"gid", "502"}, {"bid", viewer}})["userGroup"];
  };
  auto ownGroups = [&](const std::string& uid) {
    std::vector<std::string> ids;
    const Json reply = call("qzv.user.group.get", {{"uid", uid}});
    for (const Json& row : reply["userGroupArray"]) ids.push_back(textAt(row, "group_id"));
    return ids;
  };
  auto hasMember = [](const Json& record, const std::string& uid) {
    for (const Json& entry : record["group_members"])
      if (textAt(entry["user"], "user_id") == uid) return true;
    return false;
  };
  const Json before = group(ming);
  // group_role is relative to the viewer sent as bid: 4 before joining, 3 after it, and 4 again
  // after leaving.
  ASSERT_EQ(textAt(before, "group_role"), "4");
  ASSERT_EQ(msg(call("qzv.group.member.add", {{"uid", ming}, {"gid", "502"}})), "Success");
  const Json joined = group(ming);
  EXPECT_EQ(textAt(joined, "group_role"), "3");
  EXPECT_TRUE(hasMember(joined, ming));
  EXPECT_EQ(asInt(joined["user_num"]), asInt(before["user_num"]).value_or(0) + 1);
  EXPECT_EQ(textAt(group("10003"), "group_role"), textAt(before, "group_role"));
  ASSERT_FALSE(ownGroups(ming).empty());
  EXPECT_EQ(ownGroups(ming).front(), "502");

  ASSERT_EQ(msg(call("qzv.group.member.del", {{"uid", ming}, {"gid", "502"}})), "Success");
  const Json left = group(ming);
  EXPECT_EQ(textAt(left, "group_role"), "4");
  EXPECT_FALSE(hasMember(left, ming));
  EXPECT_EQ(asInt(left["user_num"]), asInt(before["user_num"]));
  const auto after = ownGroups(ming);
  EXPECT_EQ(std::count(after.begin(), after.end(), "502"), 0);
}

TEST_F(MemberActionsTest, AnApplicationLeadsTheOwnersApplicationsAndAllowingItMakesAMember) {
  // 小青 owns the group; 禾禾 is not among its members.
  ASSERT_EQ(textAt(call("qzv.usergroup.item.get", {{"gid", "505"}, {"bid", qing}})["userGroup"]["user"], "user_id"), qing);
  // An application alone changes nothing about membership: the applicant's role is still 4 until
  // the application is allowed.
  ASSERT_EQ(msg(call("qzv.audit.group.add", {{"uid", "10086"}, {"gid", "505"}})), "Success");
  auto firstApplication = [&](const std::string& uid) {
    return call("qzv.auditgrou.msg.get", {{"uid", uid}, {"page_no", "1"}})["groupAuditArray"][0];
  };
  // Its audit_id is needed later: the status call names the application by that id, as aid, not by
  // group or member.
  const Json application = firstApplication(qing);
  EXPECT_EQ(textAt(application["apply_user"], "user_id"), "10086");
  EXPECT_EQ(textAt(application["user_group"], "group_id"), "505");
  EXPECT_NE(textAt(firstApplication(ming)["apply_user"], "user_id"), "10086");
  EXPECT_EQ(textAt(call("qzv.usergroup.item.get", {{"gid", "505"}, {"bid", "10086"}})["userGroup"], "group_role"), "4");

  ASSERT_EQ(msg(call("qzv.auditgroup.status.edit", {{"aid", textAt(application, "audit_id")}, {"sid", "2"}})),
            "Success");
  EXPECT_EQ(textAt(firstApplication(qing)["audit_status"], "status_name"), "允许入群");
  EXPECT_EQ(textAt(call("qzv.usergroup.item.get", {{"gid", "505"}, {"bid", "10086"}})["userGroup"], "group_role"), "3");
}

TEST_F(MemberActionsTest, MessageCentreMarksAreTheMembersOwn) {
  // In this reply msgInfo holds the categories themselves, such as group_msg and trade_msg, rather
  // than a result text, so msg() is of no use on it.
  auto summary = [&](const std::string& uid) { return call("qzv.msg.info.get", {{"uid", uid}})["msgInfo"]; };
  const Json before = summary(qing);
  ASSERT_GT(intAt(before["group_msg"], "unread_num").value_or(0), 0);
  // Despite ending in get, this call changes state: it marks category 3, shown as group_msg, as
  // read for the member.
  ASSERT_EQ(msg(call("qzv.msgread.status.get", {{"uid", qing}, {"msg_cid", "3"}})), "Success");
  const Json read = summary(qing);
  EXPECT_EQ(intAt(read["group_msg"], "unread_num"), 0);
  // Unread messages move over to the read count and none are dropped: with 3 unread and 2 read
  // before, it must be 5 after.
  EXPECT_EQ(intAt(read["group_msg"], "read_num").value_or(0),
            intAt(before["group_msg"], "read_num").value_or(0) + intAt(before["group_msg"], "unread_num").value_or(0));
  EXPECT_EQ(summary(ming)["group_msg"], before["group_msg"]);

  // Deleting one application leaves the category; deleting the category takes it away.
  ASSERT_EQ(msg(call("qzv.msg.info.del", {{"uid", qing}, {"cid", "4"}, {"mid", "7"}})), "Success");
  EXPECT_TRUE(summary(qing).contains("trade_msg"));
  // Without mid the call removes the whole category 4, which is the trade_msg entry.
  ASSERT_EQ(msg(call("qzv.msg.info.del", {{"uid", qing}, {"cid", "4"}})), "Success");
  EXPECT_FALSE(summary(qing).contains("trade_msg"));
  EXPECT_TRUE(summary(ming).contains("trade_msg"));
}

TEST_F(MemberActionsTest, ReminderSettingsAreTheMembersOwn) {
  ASSERT_EQ(msg(call("qzv.reminder.config.edit", {{"uid", qing}, {"allow_sound", "0"}})), "Success");
  // This second edit does not mention allow_sound, so the 0 from the first has to survive it: an
  // edit changes only the fields it carries.
  ASSERT_EQ(msg(call("qzv.reminder.config.edit",
                     {{"uid", qing}, {"catas", R"({"catas":[{"reminder_cata":{"cata_id":"4"},"cata_enabled":"1"}]})"}})),
            "Success");
  const Json own = call("qzv.reminder.config.get", {{"uid", qing}})["reminderConfig"];
  EXPECT_EQ(textAt(own, "allow_sound"), "0");
  EXPECT_EQ(textAt(own["reminder_catas"][3], "cata_enabled"), "1");
  EXPECT_EQ(textAt(call("qzv.reminder.config.get", {{"uid", ming}})["reminderConfig"], "allow_sound"), "1");
}

TEST_F(MemberActionsTest, AFoundedGroupIsDisbandedByItsOwnerOnly) {
  ASSERT_EQ(msg(call("qzv.usergroup.item.add", {{"uid", qing}, {"name", "观星社"}, {"img", "/9j/4AAQ"}})), "Success");
  auto firstGroup = [&](httplib::Params params) {
    // A uid selects the member's own groups and its absence the search over all groups, so the one
    // helper reads both lists.
    const Json reply = call(params.count("uid") ? "qzv.user.group.get" : "qzv.usergroup.item.search", params);
    return textAt(reply["userGroupArray"][0], "group_id");
  };
  const std::string gid = firstGroup({{"page_no", "1"}});
  ASSERT_EQ(firstGroup({{"uid", qing}}), gid);

  EXPECT_EQ(msg(call("qzv.usergroup.item.del", {{"uid", ming}, {"gid", gid}})), "Failure");
  EXPECT_EQ(firstGroup({{"page_no", "1"}}), gid);
  EXPECT_EQ(msg(call("qzv.usergroup.item.del", {{"uid", qing}, {"gid", "505"}})), "Failure") << "a folder group stays";
  ASSERT_EQ(msg(call("qzv.usergroup.item.del", {{"uid", qing}, {"gid", gid}})), "Success");
  EXPECT_NE(firstGroup({{"page_no", "1"}}), gid);
  EXPECT_NE(firstGroup({{"uid", qing}}), gid);
}

TEST_F(MemberActionsTest, WhatMembersDidOutlivesARestartAndAFreshFileForgetsIt) {
  ASSERT_EQ(msg(call("qzv.user.concern.add", {{"uid", qing}, {"cid", "10086"}})), "Success");
  ASSERT_EQ(msg(call("qzv.deposit.records.add", {{"uid", qing}, {"price", "10.00"}})), "Success");
  const Json balance = call("qzv.wallet.total.get", {{"uid", qing}})["walletTotal"];
  ASSERT_EQ(msg(call("qzv.usergroup.item.add", {{"uid", qing}, {"name", "咖啡群"}, {"img", "/9j/4AAQ"}})), "Success");

  restart();
  EXPECT_EQ(firstOf("10086", "2"), qing);
  EXPECT_EQ(call("qzv.wallet.total.get", {{"uid", qing}})["walletTotal"], balance);
  const Json group = call("qzv.usergroup.item.search", {{"page_no", "1"}})["userGroupArray"][0];
  EXPECT_EQ(textAt(group, "group_name"), "咖啡群");
  // The photo's address names this run's server and is served there.
  const std::string address = textAt(group["group_imgs"][0], "group_img_thum");
  // own is built after the restart, so the stored photo's address must already carry the current
  // port.
  const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
  ASSERT_EQ(address.rfind(own + "/uploads/", 0), 0u) << address;
  httplib::Client client("127.0.0.1", server->port());
  httplib::Result photo = client.Get(address.substr(own.size()));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->status, 200);
  EXPECT_EQ(photo->body, std::string("\xff\xd8\xff\xe0\x00\x10", 6));

  // The server has to be gone before its state file is removed; restart() would stop it only after
  // the removal.
  server.reset();
  std::filesystem::remove(state);
  restart();
  EXPECT_NE(firstOf("10086", "2"), qing);
  EXPECT_NE(textAt(call("qzv.usergroup.item.search", {{"page_no", "1"}})["userGroupArray"][0], "group_name"), "咖啡群");
}

}  // namespace
}  // namespace qzv::test
