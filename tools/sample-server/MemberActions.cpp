/*
 * Answers the sample server's member calls by laying records kept in the store over the canned
 * replies of the reply folder. A call enters through answer(), which finds its handler by method
 * name, runs it under the mutex and turns the resulting body into text. A handler usually takes
 * the folder's reply as the envelope, then reads or changes store records under a kind and a key,
 * so that a write made by one call shows in later reads. A null body means that nothing here
 * changes the answer, and answer() then returns nothing. The constructor copies the folder's
 * follow and block lists into the store first, because the link lists are later built from the
 * store alone.
 */
#include "tools/sample-server/MemberActions.h"

#include "common/Base64.h"
#include "tools/sample-server/SampleMemberSummary.h"
#include "platform/core/Money.h"

#include <httplib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <set>

namespace qzv {

// Holds references to the caller's method and parameters, so a Call must not outlive the answer()
// call that made it. Handlers that serve several methods look at `method` again to tell which one
// was asked.
struct MemberActions::Call {
  const std::string& method;
  const Params& params;

  // A missing parameter reads as empty text, the same as one sent empty. Where that difference
  // matters, as in productChange and reminderEdit, the handler asks params.count instead.
  std::string operator[](const char* key) const {
    auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
  }
  // Whether the call asks for the first page (or for no page at all).
  bool firstPage() const {
    // Compared as text: no page or "1" counts as the first. The merging lists put kept rows in
    // front of that page alone; otherwise the same rows would come back on each later folder page.
    const std::string page = (*this)["page_no"];
    return page.empty() || page == "1";
  }
};

// Seeding comes last because it already reads the folder and writes the store through the members
// set above.
MemberActions::MemberActions(const ReplyFolder& replies, SampleStore& store, SampleWallet& wallet)
    : replies_(replies), store_(store), wallet_(wallet) {
  seedLinks();
}

// One move of an order from state to state. orderStep refuses the move unless the order stands in
// `from`, then writes `to` with `name` as its status text and appends `exchange` to the order's
// history.
struct MemberActions::OrderStep {
  const char* method;
  const char* actor;  // the parameter naming the member who acts; "" for anyone
  int from;           // the state the order must be in
  int to;
  const char* name;
  const char* exchange;
};

namespace {

// States run 1 unpaid, 2 paid, 3 shipped, 4 completed, 5 closed. Both confirming calls go from 3
// to 4, so whichever comes second finds state 4 and is refused. Paying, from 1 to 2, is not a row
// here: orderStep starts from it and replaces it when a row matches.
constexpr MemberActions::OrderStep orderSteps[] = {
    {"qzv.order.ship.add", "", 2, 3, "卖家已发货", "卖家已发货"},
    {"qzv.order.item.confirm", "buyer_id", 3, 4, "交易成功", "买家确认收货"},
    {"qzv.confirm.eval.add", "buyer_id", 3, 4, "交易成功", "买家确认收货并评价"},
    {"qzv.order.item.close", "uid", 1, 5, "交易关闭", "交易关闭"},
};

// Members of `extra` are laid over the envelope, so one named "msgInfo" would replace the result
// message.
Json success(Json extra = Json::object()) {
  Json body{{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

// A refusal is an ordinary non-null body, so it reaches the client in place of the folder's reply;
// returning null instead would let the folder's reply stand.
Json failure(const char* detail, Json extra = Json::object()) {
  Json body{{"msgInfo", {{"msg", "Failure"}, {"msgdetail", detail}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

// Local time, in a fixed-width form: claim() cuts the first ten characters to get the day alone.
std::string now() {
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The array under `key` of a JSON text parameter such as {"imgs":[...]}.
Json listParam(const std::string& text, const char* key) {
  // Text that does not parse, a value that is no object and a key that is missing or no array all
  // end as an empty array, so callers can loop over the result without checking it. The list is
  // copied out, since `list` points into the local `parsed`.
  const Json parsed = parseJson(text).value_or(Json());
  const Json* list = parsed.is_object() ? member(parsed, key) : nullptr;
  return list && list->is_array() ? *list : Json::array();
}

// The calls that link one member to another, and the lists that show the
// links: a follow shows on the follower's list and, with state 2, on the
// followed member's fans; a block on the blocker's blacklist.
struct MemberLink {
  const char* addMethod;
  const char* delMethod;
  const char* kind;
  // Names the parameter with the member acted upon; the acting member comes in "uid" for both
  // kinds. Together they form the store key "uid>other", so A following B and B following A are
  // two separate records.
  const char* otherParam;
};
constexpr MemberLink memberLinks[] = {
    {"qzv.user.concern.add", "qzv.user.concern.del", "follow", "cid"},
    {"qzv.user.blacklist.add", "qzv.user.blacklist.del", "block", "bid"},
};
// Each row of such a list wraps the member's summary under `rowKey`, as in {"concern_user":
// {...}}, and seedLinks unwraps it by the same key.
struct LinkList {
  const char* method;
  const char* kind;
  const char* listKey;
  const char* rowKey;
  // When set, a call with state "2" turns the link round and lists the members who point at the
  // caller. It also decides whether seedLinks sends a state and makes a second pass.
  bool reverseOnState2;
};
constexpr LinkList linkLists[] = {
    {"qzv.user.concern.get", "follow", "userConcernArray", "concern_user", true},
    {"qzv.user.blacklist.get", "block", "blacklistArray", "backlist_user", false},
};

// The message centre's categories: the number a call names and the key of
// the summary in "qzv.msg.info.get".
constexpr std::pair<const char*, const char*> noticeCategories[] = {
    {"3", "group_msg"}, {"4", "trade_msg"}, {"5", "dynamic_msg"}};

// The reads that answer a kept record: method, kind, id parameter, reply key.
struct RecordRead {
  const char* method;
  const char* kind;
  const char* idParam;
  const char* replyKey;
};
// keptRecord walks this table. A method routed to keptRecord but absent here would get a null
// body, that is, the folder's reply.
constexpr RecordRead recordReads[] = {
    {"qzv.product.item.get", "product", "pid", "product"},
    {"qzv.userdynamic.item.get", "post", "did", "userDynamic"},
    {"qzv.reminder.config.get", "reminder", "uid", "reminderConfig"},
};

// `body` with `rows` as its list `key`; null (the folder's reply as it
// stands) when nothing kept changed the list.
Json withRows(Json body, const char* key, Json rows) {
  // A list missing from `body` counts as empty, so no rows for a missing list is no change either.
  // `body` must be an object; callers test for null before they come here.
  if (rows == body.value(key, Json::array())) return Json();
  body[key] = std::move(rows);
  return body;
}

// A missing or non-array value is replaced by an empty array, so the caller can append at once.
// The reference points into `body` and holds only as long as that member is not replaced.
Json& arrayAt(Json& body, const char* key) {
  if (!body[key].is_array()) body[key] = Json::array();
  return body[key];
}

// `body` with the page of `rows` the call asks for ("page_no", "page_size",
// 20 rows a page) as its list `key`, and the "page" that tells it.
Json pageOf(Json body, const MemberActions::Call& call, const char* key, const Json& rows) {
  // Missing or unreadable numbers fall back to 20 rows and page 1, and the limits keep the size
  // from being zero, which the division below needs.
  const long long size = std::clamp<long long>(asInt(Json(call["page_size"])).value_or(20), 1, 1000);
  const long long page = std::max<long long>(asInt(Json(call["page_no"])).value_or(1), 1);
  const long long count = static_cast<long long>(rows.size());
  // Rounds up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages, and page 3 holds rows 40 to 44.
  // An empty list still counts as one page. A page past the end gives an empty slice with has_next
  // "0".
  const long long pages = std::max<long long>((count + size - 1) / size, 1);
  Json slice = Json::array();
  for (long long i = (page - 1) * size; i < std::min(count, page * size); ++i) slice.push_back(rows[i]);
  body[key] = std::move(slice);
  // The page members are written as text, numbers included.
  body["page"] = {{"page_no", std::to_string(page)},
                  {"total_page", std::to_string(pages)},
                  {"has_next", page < pages ? "1" : "0"},
                  {"total_results", std::to_string(count)}};
  return body;
}

}  // namespace

// Returns nothing both for a method that is not routed here and for a handler that leaves the
// folder's reply as it is; the caller cannot tell the two apart.
std::optional<std::string> MemberActions::answer(const std::string& method, const Params& params) {
  // Each server method a member action answers, and its handler.
  static constexpr std::pair<const char*, Handler> routes[] = {
      {"qzv.user.concern.add", &MemberActions::link},
      {"qzv.user.concern.del", &MemberActions::link},
      {"qzv.user.concern.get", &MemberActions::linkList},
      {"qzv.user.blacklist.add", &MemberActions::link},
      {"qzv.user.blacklist.del", &MemberActions::link},
      {"qzv.user.blacklist.get", &MemberActions::linkList},
      {"qzv.user.other.get", &MemberActions::relation},
      {"qzv.user.friend.get", &MemberActions::friendList},
      {"qzv.product.item.add", &MemberActions::publish},
      {"qzv.product.item.get", &MemberActions::keptRecord},
      {"qzv.product.item.edit", &MemberActions::productChange},
      {"qzv.product.edit.listing", &MemberActions::productChange},
      {"qzv.product.edit.delisting", &MemberActions::productChange},
      {"qzv.product.item.search", &MemberActions::productList},
      {"qzv.product.img.add", &MemberActions::productPicture},
      {"qzv.product.img.edit", &MemberActions::productPicture},
      {"qzv.product.img.del", &MemberActions::productPicture},
      {"qzv.product.img.change", &MemberActions::productPicture},
      {"qzv.product.img.get", &MemberActions::productPictures},
      {"qzv.order.item.add", &MemberActions::placeOrder},
      {"qzv.order.item.pay", &MemberActions::orderStep},
      {"qzv.order.ship.add", &MemberActions::orderStep},
      {"qzv.order.item.confirm", &MemberActions::orderStep},
      {"qzv.confirm.eval.add", &MemberActions::orderStep},
      {"qzv.order.item.close", &MemberActions::orderStep},
      {"qzv.order.item.search", &MemberActions::orderList},
      {"qzv.order.item.get", &MemberActions::orderRecord},
      {"qzv.order.item.del", &MemberActions::deleteOrder},
      {"qzv.user.rights.add", &MemberActions::claim},
      {"qzv.rigths.detail.add", &MemberActions::claimStatement},
      {"qzv.user.rights.get", &MemberActions::claimList},
      {"qzv.user.rights.signle", &MemberActions::claimRecord},
      {"qzv.userdynamic.item.add", &MemberActions::post},
      {"qzv.userdynamic.item.search", &MemberActions::postList},
      {"qzv.userdynamic.item.get", &MemberActions::keptRecord},
      {"qzv.dynamicreply.item.add", &MemberActions::reply},
      {"qzv.dynamicreply.item.get", &MemberActions::replyList},
      {"qzv.dynamic.msg.get", &MemberActions::noticeList},
      {"qzv.msgread.status.get", &MemberActions::markRead},
      {"qzv.msg.info.clear", &MemberActions::markRead},
      {"qzv.msg.info.del", &MemberActions::markRead},
      {"qzv.msg.info.get", &MemberActions::noticeSummary},
      {"qzv.reminder.config.edit", &MemberActions::reminderEdit},
      {"qzv.reminder.config.get", &MemberActions::keptRecord},
  };
  for (const auto& [name, handler] : routes) {
    if (method != name) continue;
    // Taken once a route matches, so other methods do not wait here. It is held for the whole
    // handler because handlers read a record, change their copy and put it back; two calls
    // interleaving there would lose one of the changes.
    std::lock_guard lock(mutex_);
    Json body = (this->*handler)(Call{method, params});
    if (body.is_null()) return std::nullopt;
    return toJsonText(body);
  }
  return std::nullopt;
}

// Answers from the store when a record is kept under the id, else leaves the call to the folder.
Json MemberActions::keptRecord(const Call& call) {
  for (const RecordRead& read : recordReads) {
    if (call.method != read.method) continue;
    auto kept = store_.get(read.kind, call[read.idParam]);
    if (!kept) return Json();
    Json body = folderReply(call.method, call.params);
    // A record made at run time can have an id the folder has no reply for, so a plain success
    // envelope stands in for the missing body.
    if (body.is_null()) body = success();
    body[read.replyKey] = *kept;
    return body;
  }
  return Json();
}

// No reply, text that does not parse and JSON that is no object all come back as null. Handlers
// can therefore test is_null() alone before using the body as an object.
Json MemberActions::folderReply(const std::string& method, const Params& params) const {
  auto body = replies_.replyFor(method, params);
  Json parsed = body ? parseJson(*body).value_or(Json()) : Json();
  return parsed.is_object() ? parsed : Json();
}

Json MemberActions::memberSummary(const std::string& uid) const { return sampleMemberSummary(replies_, uid); }

// A seeded link carries the folder's summary of the member who is not the sample member. The id
// check matters when the link is read from the other end: the sample member is wanted then, the
// stored summary is of someone else, and a fresh one is looked up.
Json MemberActions::linkedSummary(const Json& record, const std::string& uid) const {
  const Json listed = record.value("listed", Json::object());
  return listed.is_object() && textAt(listed, "user_id") == uid ? listed : memberSummary(uid);
}

void MemberActions::seedLinks() {
  // Goes on only if the counter gives 1, its starting value; with any other number the store is
  // taken as seeded and left alone.
  if (store_.next("folder links", 1) != 1) return;
  for (const LinkList& list : linkLists)
    for (const char* state : {"1", "2"}) {
      // A list without states is one list, read as state 1.
      const bool reverse = std::string_view(state) == "2";
      // A list without states gets a single pass; a second one would read the same rows with their
      // direction turned.
      if (reverse && !list.reverseOnState2) continue;
      std::vector<Json> rows;
      // Follows the folder's pages until one is missing or says that nothing follows. The limit of
      // 100 ends the loop even if the folder's reply claims a next page for whatever page is
      // asked.
      for (int page = 1; page <= 100; ++page) {
        Params params{{"uid", sampleMemberId}, {"page_no", std::to_string(page)}};
        if (list.reverseOnState2) params.emplace("state", state);
        const Json body = folderReply(list.method, params);
        if (!body.is_object()) break;
        for (const Json& row : body.value(list.listKey, Json::array())) rows.push_back(row);
        if (intAt(body.value("page", Json::object()), "has_next").value_or(0) <= 0) break;
      }
      // Kept last row first, so that the list reads in the folder's order.
      for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const Json listed = row->is_object() ? row->value(list.rowKey, Json::object()) : Json::object();
        const std::string other = listed.is_object() ? textAt(listed, "user_id") : std::string();
        // Rows without a member id, or naming the sample member himself, would make a link with an
        // empty end or one to himself.
        if (other.empty() || other == sampleMemberId) continue;
        // State 1 lists those the sample member follows, giving "sample>other"; state 2 lists his
        // fans, giving "other>sample". A friend is on both lists and so ends up with both records.
        const std::string from = reverse ? other : sampleMemberId;
        const std::string to = reverse ? sampleMemberId : other;
        // A link already in the store wins over the folder's row, including one that was switched
        // off.
        if (store_.get(list.kind, from + ">" + to)) continue;
        store_.put(list.kind, from + ">" + to, Json{{"on", true}, {"uid", from}, {"other", to}, {"listed", listed}});
      }
    }
}

// Follows

std::optional<bool> MemberActions::follows(const std::string& from, const std::string& to) const {
  // Has three answers: true or false when a record is kept, and nothing when none is. Callers need
  // the last one to fall back on what the folder says instead of reading silence as "does not
  // follow".
  auto kept = store_.get("follow", from + ">" + to);
  if (!kept) return std::nullopt;
  return kept->value("on", false);
}

// Adding and removing share one path, and removing stores the record with "on" false instead of
// dropping it. The record has to remain so that relation and friendList can overrule a folder
// reply that still shows the link.
Json MemberActions::link(const Call& call) {
  Json body = folderReply(call.method, call.params);
  for (const MemberLink& row : memberLinks) {
    const bool on = call.method == row.addMethod;
    if (!on && call.method != row.delMethod) continue;
    const std::string uid = call["uid"];
    const std::string other = call[row.otherParam];
    // With no folder reply, a member missing, or a member linking to himself, the folder's body
    // goes back and nothing is stored.
    if (body.is_null() || uid.empty() || other.empty() || uid == other) return body;
    Json record{{"on", on}, {"uid", uid}, {"other", other}};
    const auto kept = store_.get(row.kind, uid + ">" + other);
    // Carries the seeded summary over, as put() stores the new record under the same key. Without
    // this a member unfollowed and followed again would lose the folder's summary, and friendList
    // would no longer know the link as one of the folder's.
    if (kept && kept->contains("listed")) record["listed"] = (*kept)["listed"];
    store_.put(row.kind, uid + ">" + other, record);
  }
  return body;
}

// The rows come wholly from the store, where seedLinks put the folder's own; the folder's reply
// serves as the envelope. Merging its rows in as well would show the seeded links twice.
Json MemberActions::linkList(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  for (const LinkList& list : linkLists) {
    if (call.method != list.method || body.is_null() || uid.empty()) continue;
    // For a kept record with uid A and other B, a state "1" call by A lists B, and a state "2"
    // call by B lists A.
    const bool reverse = list.reverseOnState2 && call["state"] == "2";
    Json rows = Json::array();
    for (const Json& record : store_.all(list.kind)) {
      const std::string other = textAt(record, reverse ? "uid" : "other");
      // A member is never on a list of his own.
      if (record.value("on", false) && textAt(record, reverse ? "other" : "uid") == uid && other != uid)
        rows.push_back(Json{{list.rowKey, linkedSummary(record, other)}});
    }
    // All matching links are gathered above whatever the page, so the page is cut here and its
    // counts are those of the store.
    return pageOf(std::move(body), call, list.listKey, rows);
  }
  return Json();
}

// Here "uid" is the member being looked at and "bid" the one looking, so "following" means bid
// follows uid.
Json MemberActions::relation(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string other = call["uid"];
  const std::string self = call["bid"];
  if (body.is_null() || self.empty() || other == self || !body.contains("userDetail")) return body;
  const auto following = follows(self, other);
  const auto fan = follows(other, self);
  if (!following && !fan) return body;
  // The folder's relation number is split into its two directions: 2 is following, 3 is being
  // followed, 4 is both. A missing number counts as 1, neither.
  const long long folder = intAt(body["userDetail"].value("user_relation", Json::object()), "user_rela_id").value_or(1);
  // Each direction falls back on the folder by itself. If the folder says 4 and the store holds
  // only the viewer's unfollowing, isFollowing is false while isFan stays true, and the answer
  // becomes 3.
  const bool isFollowing = following.value_or(folder == 2 || folder == 4);
  const bool isFan = fan.value_or(folder == 3 || folder == 4);
  // Indexed by the relation number, which starts at 1, so slot 0 is a filler.
  const char* const names[] = {"", "陌生人", "已关注", "粉丝", "好友"};
  const int id = isFollowing && isFan ? 4 : isFollowing ? 2 : isFan ? 3 : 1;
  body["userDetail"]["user_relation"] = {{"user_rela_id", std::to_string(id)}, {"user_rela_name", names[id]}};
  return body;
}

// Friends: members who follow each other.

Json MemberActions::friendList(const Call& call) {
  // Works in two ways. For the sample member the folder's friend rows stay, less the broken
  // friendships, with new friends in front. For anyone else the whole list is built from the store
  // and paged here.
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  if (body.is_null() || uid.empty()) return body;
  const std::string nick = call["nick"];
  const bool sample = uid == sampleMemberId;
  Json rows = Json::array();
  // Starts with the member himself, so he cannot be listed as his own friend, and then keeps a
  // friend found in the store from being repeated by a folder row.
  std::set<std::string> added{uid};
  // Members other than the sample one need the full list on any page, because pageOf cuts the page
  // out of it afterwards.
  if (call.firstPage() || !sample)
    for (const Json& record : store_.all("follow")) {
      const std::string other = textAt(record, "other");
      if (!record.value("on", false) || textAt(record, "uid") != uid || added.count(other)) continue;
      const auto back = store_.get("follow", other + ">" + uid);
      if (!back || !back->value("on", false)) continue;
      // Friends of the folder's lists stay where the folder's friend list has them.
      if (sample && record.contains("listed") && back->contains("listed")) continue;
      Json summary = linkedSummary(record, other);
      // Matches a part of the nickname, byte for byte, so letter case counts.
      if (!nick.empty() && textAt(summary, "user_nick").find(nick) == std::string::npos) continue;
      rows.push_back(std::move(summary));
      added.insert(other);
    }
  if (!sample) return pageOf(std::move(body), call, "userArray", rows);
  // A folder friend stays unless a kept record says that one side stopped following; no record
  // counts as still following.
  auto friends = [&](const std::string& other) {
    return follows(uid, other).value_or(true) && follows(other, uid).value_or(true);
  };
  for (const Json& row : body.value("userArray", Json::array())) {
    const std::string other = textAt(row, "user_id");
    if (!added.count(other) && friends(other)) rows.push_back(row);
  }
  return withRows(body, "userArray", rows);
}

// Products

Json MemberActions::product(const std::string& pid) const {
  // The kept version hides the folder's. The id is compared because a folder reply may describe
  // another product than the one asked for, which would then be edited or ordered under the wrong
  // id. Null means no such product.
  if (auto kept = store_.get("product", pid)) return *kept;
  const Json reply = folderReply("qzv.product.item.get", {{"pid", pid}});
  const Json* record = reply.is_object() ? member(reply, "product") : nullptr;
  return record && record->is_object() && textAt(*record, "product_id") == pid ? *record : Json();
}

Json MemberActions::publish(const Call& call) {
  Json body = folderReply(call.method, call.params);
  // Without a seller or a name nothing is kept, and the folder's reply goes out unchanged.
  if (body.is_null() || call["uid"].empty() || call["name"].empty()) return body;
  const std::string pid = std::to_string(store_.next("product", 31100));
  Json images = Json::array();
  for (const Json& image : listParam(call["imgs"], "imgs")) {
    // A picture comes as its Base64 JPEG, kept as an upload, or as an address.
    std::string address = textAt(image, "img");
    // An id sent with the picture is reused; otherwise a number is drawn from the counter that
    // productPicture uses too, so that pictures numbered in either place do not share a number.
    const std::string id = textAt(image, "img_id").empty() ? std::to_string(store_.next("product picture", 320001))
                                                           : textAt(image, "img_id");
    if (!address.starts_with("{{server}}") && !address.starts_with("http")) {
      // The text is URL-decoded before the Base64 decoding. The false keeps "+" as it is: it is a
      // Base64 digit, and turning it into a space would damage the picture.
      const Bytes jpeg = Base64::decodeString(httplib::detail::decode_url(address, false));
      // A picture that decodes to nothing is left out, and the product is published with the
      // others.
      if (jpeg.empty()) continue;
      const std::string path = "/uploads/products/" + id + ".jpg";
      store_.keepFile(path, std::string(jpeg.begin(), jpeg.end()));
      address = "{{server}}" + path;
    }
    // No scaled copies are made, so each size points at the same address.
    images.push_back({{"img_id", id}, {"img", address}, {"thum_img", address}, {"thum_medium", address},
                      {"thum_big", address}});
  }
  Json extras = Json::array();
  for (const Json& extra : listParam(call["extras"], "extras"))
    extras.push_back({{"extra_id", std::to_string(store_.next("extra", 900001))},
                      {"extra_name", textAt(extra, "extra_name")},
                      {"extra_price", textAt(extra, "extra_price")}});
  Json category{{"cata_id", call["pcid"]}, {"cata_name", ""}};
  // Looks the category's name up in the folder's list; an id that is not there leaves the name
  // empty.
  for (const Json& entry : folderReply("qzv.product.catagory.get", {}).value("productCataArray", Json::array()))
    if (textAt(entry, "cata_id") == call["pcid"]) category["cata_name"] = textAt(entry, "cata_name");
  const Json seller = memberSummary(call["uid"]);
  Json record{{"product_id", pid},
              {"product_name", call["name"]},
              {"product_detail", call["detail"]},
              {"product_price", call["price"]},
              {"product_number", call["number"]},
              {"product_onsale", call["onsale"].empty() ? "1" : call["onsale"]},
              {"product_sales", "0"},
              {"product_eval", "0"},
              {"product_good", 1},
              {"product_release", now()},
              {"product_imgs", images},
              {"product_extras", extras},
              {"user", {{"user_id", call["uid"]}, {"user_hxid", textAt(seller, "user_hxid")},
                        {"user_nick", textAt(seller, "user_nick")}}},
              {"cata", category}};
  store_.put("product", pid, record);
  // The folder's reply carries a fixed product id; the new one goes in so that the client can ask
  // for what it just published.
  if (body["product"].is_object()) body["product"]["product_id"] = pid;
  return body;
}

Json MemberActions::productChange(const Call& call) {
  Json body = folderReply(call.method, call.params);
  // This may be the folder's product. The put() at the end then makes a changed copy of it the
  // kept one, which the later reads prefer.
  Json record = product(call["pid"]);
  if (body.is_null() || !record.is_object()) return body;
  // Changes are taken from the product's own seller only; the refusal comes before anything is
  // stored.
  if (textAt(record.value("user", Json::object()), "user_id") != call["uid"]) return failure("不是你的商品");
  if (call.method == "qzv.product.edit.delisting") {
    record["product_onsale"] = "0";
  } else if (call.method == "qzv.product.edit.listing") {
    record["product_onsale"] = "1";
    // Listing again may bring a new stock number; an empty one leaves the old number.
    if (!call["number"].empty()) record["product_number"] = call["number"];
  } else {
    constexpr std::pair<const char*, const char*> fields[] = {{"name", "product_name"}, {"detail", "product_detail"},
                                                              {"price", "product_price"}, {"number", "product_number"},
                                                              {"onsale", "product_onsale"}};
    // Goes by presence, not by content: a field sent empty is cleared, while a field not sent
    // keeps its value.
    for (const auto& [param, key] : fields)
      if (call.params.count(param)) record[key] = call[param];
  }
  store_.put("product", call["pid"], record);
  return body;
}

Json MemberActions::productList(const Call& call) {
  Json body = folderReply(call.method, call.params);
  if (body.is_null()) return body;
  // Each filter applies only if its parameter is filled in, and all of those must hold. It is used
  // on kept products alone, not on the folder's rows.
  auto fits = [&call](const Json& record) {
    if (!call["uid"].empty() && textAt(record.value("user", Json::object()), "user_id") != call["uid"]) return false;
    // An open search shows products on sale only. A search by seller without "onsale" shows both,
    // so that a seller also finds what he has taken off sale.
    const std::string onsale = call["onsale"].empty() && call["uid"].empty() ? "1" : call["onsale"];
    if (!onsale.empty() && textAt(record, "product_onsale") != onsale) return false;
    if (!call["pcid"].empty() && textAt(record.value("cata", Json::object()), "cata_id") != call["pcid"]) return false;
    return call["name"].empty() || textAt(record, "product_name").find(call["name"]) != std::string::npos;
  };
  Json rows = Json::array();
  if (call.firstPage())
    for (const Json& kept : store_.all("product"))
      if (fits(kept)) rows.push_back(kept);
  for (const Json& row : body.value("productArray", Json::array())) {
    // A folder row with a kept version is dropped on whatever page it stands, since the kept one,
    // if it passes the filters, is already in front of page one. Leaving it would show the product
    // twice, once with old values.
    auto kept = store_.get("product", textAt(row, "product_id"));
    if (!kept) rows.push_back(row);
  }
  return withRows(body, "productArray", rows);
}

// Product pictures

Json MemberActions::productPicture(const Call& call) {
  Json body = folderReply(call.method, call.params);
  if (body.is_null()) return body;
  // Only a kept product's pictures change; the folder's stay as they are.
  Json record = store_.get("product", call["pid"]).value_or(Json());
  const bool add = call.method == "qzv.product.img.add";
  const bool replace = call.method == "qzv.product.img.edit";
  Json picture;
  // The picture is stored before the product is looked at, so that adding one can answer with its
  // number and address even when the product is not kept.
  if (add || replace) {
    const Bytes jpeg = Base64::decodeString(call["img"]);
    if (jpeg.empty()) return failure("图片不能为空");
    const long long number = store_.next("product picture", 320001);
    const std::string path = "/uploads/products/" + std::to_string(number) + ".jpg";
    store_.keepFile(path, std::string(jpeg.begin(), jpeg.end()));
    const std::string address = "{{server}}" + path;
    picture = {{"img_id", std::to_string(number)}, {"thum_img", address}, {"img", address}};
    body["productImg"] = picture;
  }
  // For a product that is not kept, an added picture is still answered, while the other three
  // calls leave the folder's reply.
  if (!record.is_object()) return add ? body : Json();
  // A reference into `record`: the changes below land in the record that is put back at the end.
  Json& pictures = arrayAt(record, "product_imgs");
  // The pointer leads into the array and would dangle if entries were added or removed, so each
  // branch looks up what it needs right before using it.
  auto at = [&pictures](const std::string& id) -> Json* {
    for (Json& entry : pictures)
      if (textAt(entry, "img_id") == id) return &entry;
    return nullptr;
  };
  // The reply describes an uploaded picture with three members, but a product's list carries five,
  // so the missing sizes are filled in with the same address.
  auto asProductImage = [](const Json& uploaded) {
    const std::string address = textAt(uploaded, "img");
    return Json{{"img_id", textAt(uploaded, "img_id")}, {"img", address}, {"thum_img", address},
                {"thum_medium", address}, {"thum_big", address}};
  };
  if (add) {
    pictures.push_back(asProductImage(picture));
  } else if (replace) {
    // The new picture takes over the old one's place in the list but brings its own id; the old id
    // is no longer found afterwards.
    Json* old = at(call["imgid"]);
    if (!old) return failure("图片不存在");
    *old = asProductImage(picture);
  } else if (call.method == "qzv.product.img.del") {
    // An id that is not in the list removes nothing and still counts as success.
    Json kept = Json::array();
    for (const Json& entry : pictures)
      if (textAt(entry, "img_id") != call["imgid"]) kept.push_back(entry);
    pictures = kept;
  } else {
    Json* from = at(call["oimgId"]);
    Json* to = at(call["nimgId"]);
    if (!from || !to) return failure("图片不存在");
    // Trades whole entries, ids included, so the pictures change places: p1, p2, p3 with p1 and p3
    // named becomes p3, p2, p1.
    std::swap(*from, *to);
  }
  store_.put("product", call["pid"], record);
  return body;
}

// Serves kept products only. The rows are reduced to the three members this call lists, in the
// product's picture order.
Json MemberActions::productPictures(const Call& call) {
  auto kept = store_.get("product", call["pid"]);
  if (!kept) return Json();
  Json body = folderReply(call.method, call.params);
  if (body.is_null()) body = success();
  Json rows = Json::array();
  for (const Json& entry : kept->value("product_imgs", Json::array()))
    rows.push_back({{"img_id", textAt(entry, "img_id")}, {"thum_img", textAt(entry, "thum_img")},
                    {"img", textAt(entry, "img")}});
  body["productImgArray"] = rows;
  return body;
}

// Orders

Json MemberActions::keptOrder(const std::string& orderNum) const {
  // Gives the order in the wrapper the store uses, with its buyer, seller and the members who hid
  // it. A folder order is wrapped on the fly with both sides empty, which other handlers read as
  // "parties unknown"; it enters the store only when a caller puts it there.
  if (orderNum.empty()) return Json();
  if (auto kept = store_.get("order", orderNum)) return *kept;
  const Json reply = folderReply("qzv.order.item.get", {{"order_num", orderNum}});
  const Json* record = reply.is_object() ? member(reply, "order") : nullptr;
  if (!record || !record->is_object() || textAt(*record, "order_num") != orderNum) return Json();
  return Json{{"order", *record}, {"buyer", ""}, {"seller", ""}, {"hidden", Json::array()}};
}

// Shows the order from the side of `uid`: the seller sees the buyer with status "2", anyone else
// sees the seller with status "1". A folder order has no parties recorded, so its own members stay
// as they are.
Json MemberActions::orderView(const Json& kept, const std::string& uid) const {
  Json view = kept["order"];
  const bool seller = !uid.empty() && textAt(kept, "seller") == uid;
  const std::string other = textAt(kept, seller ? "buyer" : "seller");
  if (!other.empty()) {
    view["order_user"] = memberSummary(other);
    view["order_user_status"] = seller ? "2" : "1";
  }
  return view;
}

Json MemberActions::placeOrder(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const Json item = product(call["pid"]);
  if (body.is_null() || !item.is_object() || call["buyer_id"].empty()) return body;
  Money unit = Money::fromMember(item, "product_price");
  Json chosen = Json::array();
  // The chosen extra is added to the unit price before multiplying, so it is paid per piece: 10.00
  // with an extra of 2.50, three times, makes 37.50.
  for (const Json& extra : item.value("product_extras", Json::array()))
    if (!call["eid"].empty() && textAt(extra, "extra_id") == call["eid"]) {
      unit = unit + Money::fromMember(extra, "extra_price");
      chosen.push_back(extra);
    }
  // A missing, unreadable, zero or negative quantity becomes one piece.
  const long long number = std::max(1LL, asInt(Json(call["num"])).value_or(1));
  const std::optional<Money> total = unit * number;
  // The product has no amount to give when the multiplication fails. Refusing here comes before an
  // order number is drawn or anything is stored.
  if (!total) return failure("金额不正确");
  // The counter is added to a fixed base, so it fills the last digits: 137 gives a number ending
  // in 000137.
  const std::string orderNum = "QZV" + std::to_string(20261219000000LL + store_.next("order", 137));
  const std::string date = now();
  // Pictures, name, price and extras are copied into the order, so later changes to the product do
  // not alter what was ordered.
  Json images = Json::array();
  for (const Json& image : item.value("product_imgs", Json::array()))
    images.push_back({{"img", textAt(image, "img")}, {"thum_img", textAt(image, "thum_img")}});
  Json contact = Json::object();
  const Json address = folderReply("qzv.user.address.signle", {{"aid", call["aid"]}}).value("userAddress", Json());
  if (address.is_object())
    contact = {{"con_name", textAt(address, "addr_name")}, {"con_mobile", textAt(address, "addr_mobile")},
               {"con_area_names", textAt(address, "area_names")}, {"con_add", textAt(address, "addr")}};
  // The seller named by the call comes first; the product's own seller fills in when none is
  // named.
  std::string seller = call["seller_id"];
  if (seller.empty()) seller = textAt(item.value("user", Json::object()), "user_id");
  Json order{{"order_num", orderNum},
             {"order_status", {{"order_status_id", "1"}, {"order_status_name", "等待买家付款"}}},
             {"product", {{"product_id", textAt(item, "product_id")}, {"product_name", textAt(item, "product_name")},
                          {"product_price", textAt(item, "product_price")}, {"product_imgs", images},
                          {"product_extras", chosen}}},
             {"product_num", std::to_string(number)},
             {"order_date", date},
             {"order_acc", total->decimalText()},
             {"buyer_msg", call["buyer_msg"]},
             {"order_vir", "0"},
             {"order_rights", "0"},
             {"receipt_date", ""},
             {"order_del", "0"},
             {"order_user_status", "1"},
             {"order_ship", nullptr},
             {"order_con", contact},
             {"order_exchanges", Json::array({{{"ex_detail", "买家已下单，等待付款"}, {"ex_date", date}}})}};
  // The parties are stored beside the order, not in it: orderView picks the other side from them,
  // and orderList filters by them.
  store_.put("order", orderNum,
             Json{{"order", order}, {"buyer", call["buyer_id"]}, {"seller", seller}, {"hidden", Json::array()}});
  body["order_num"] = orderNum;
  return body;
}

Json MemberActions::orderStep(const Call& call) {
  const bool pay = call.method == "qzv.order.item.pay";
  Json kept = keptOrder(call["order_num"]);
  // For an unknown order, paying is refused outright, while the other steps leave the answer to
  // the folder.
  if (!kept.is_object()) return pay ? failure("订单不存在", {{"result", 0}}) : Json();
  Json& order = kept["order"];
  const long long state = intAt(order.value("order_status", Json::object()), "order_status_id").value_or(0);
  // Paying builds its own answer with a "result" and needs no folder reply; the other steps need
  // one and store nothing without it.
  Json body = pay ? success({{"result", 1}}) : folderReply(call.method, call.params);
  if (body.is_null()) return body;
  // Paying is the starting value. A row for the called method replaces it, so this is left in
  // place for the pay call alone.
  OrderStep step{"qzv.order.item.pay", "buyer_id", 1, 2, "买家已付款", "买家已付款"};
  for (const OrderStep& row : orderSteps)
    if (call.method == row.method) step = row;
  // Checked before any change, which keeps a repeated call from acting twice: a second payment
  // finds state 2 instead of 1 and stops before the wallet is touched.
  if (state != step.from) return failure("订单状态不对", {{"result", 0}});
  const std::string actor = *step.actor ? call[step.actor] : std::string();
  const std::string buyer = textAt(kept, "buyer");
  // The acting member must be one of the two parties, when the step names an actor and the buyer
  // is known. Folder orders have no buyer recorded, so the check does not apply to them.
  if (*step.actor && !buyer.empty() && actor != buyer && actor != textAt(kept, "seller"))
    return failure("不是你的订单", {{"result", 0}});
  if (pay) {
    // With no buyer recorded there is no wallet to charge.
    if (buyer.empty()) return failure("订单不存在", {{"result", 0}});
    auto amount = Money::parse(textAt(order, "order_acc"));
    // The charge is the last thing that can refuse. It comes after the state and member checks, so
    // a refused step costs nothing, and before the status change, so a refused charge leaves the
    // order unpaid.
    if (auto refused = wallet_.spend(buyer, amount.value_or(Money()))) return failure(refused->c_str(), {{"result", 0}});
  }
  const std::string date = now();
  order["order_status"] = {{"order_status_id", std::to_string(step.to)}, {"order_status_name", step.name}};
  arrayAt(order, "order_exchanges").push_back({{"ex_detail", step.exchange}, {"ex_date", date}});
  if (step.to == 4) order["receipt_date"] = date;
  if (call.method == "qzv.order.ship.add") {
    Json logistics{{"logis_id", call["logis_id"]}, {"logis_name", ""}};
    // Takes the carrier's name from the folder's list; an unknown carrier id keeps an empty name.
    for (const Json& entry : folderReply("qzv.logistics.item.get", {}).value("logisticsArray", Json::array()))
      if (textAt(entry, "logis_id") == call["logis_id"]) logistics["logis_name"] = textAt(entry, "logis_name");
    order["order_ship"] = {{"logistics", logistics}, {"ship_num", call["logis_num"]}};
  }
  // `order` refers into `kept`, so this stores the changes made above. A folder order becomes a
  // kept one here.
  store_.put("order", call["order_num"], kept);
  return body;
}

Json MemberActions::orderList(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  if (body.is_null() || uid.empty()) return body;
  const bool selling = call["state"] == "2";
  // Hiding is per member: an order deleted by the buyer still shows on the seller's list.
  auto hiddenFor = [&uid](const Json& kept) {
    for (const Json& who : kept.value("hidden", Json::array()))
      if (asText(who) == uid) return true;
    return false;
  };
  Json rows = Json::array();
  // Folder orders that were stored have empty parties and cannot match a non-empty uid, so this
  // picks up placed orders only; the stored folder orders are handled in the loop below.
  if (call.firstPage())
    for (const Json& kept : store_.all("order"))
      if (textAt(kept, selling ? "seller" : "buyer") == uid && !hiddenFor(kept)) rows.push_back(orderView(kept, uid));
  for (const Json& row : body.value("orderArray", Json::array())) {
    // A folder row stays if nothing is kept for it. If a changed copy of a folder order is kept,
    // the copy takes the row's place unless this member hid it. A kept order with a buyer is
    // dropped here, as the loop above deals with it.
    auto kept = store_.get("order", textAt(row, "order_num"));
    if (!kept) rows.push_back(row);
    else if (textAt(*kept, "buyer").empty() && !hiddenFor(*kept)) rows.push_back((*kept)["order"]);
  }
  return withRows(body, "orderArray", rows);
}

// Gives a kept order from the caller's side. Hidden orders are found here as well, since hiding
// affects only the lists.
Json MemberActions::orderRecord(const Call& call) {
  auto kept = store_.get("order", call["order_num"]);
  if (!kept) return Json();
  Json body = folderReply(call.method, call.params);
  if (body.is_null()) body = success();
  body["order"] = orderView(*kept, call["uid"]);
  return body;
}

Json MemberActions::deleteOrder(const Call& call) {
  Json body = folderReply(call.method, call.params);
  Json kept = keptOrder(call["order_num"]);
  if (body.is_null() || !kept.is_object() || call["uid"].empty()) return body;
  // Deleting adds the member to the order's hidden list and removes nothing, so the other party
  // and any later step still have the order.
  arrayAt(kept, "hidden").push_back(call["uid"]);
  store_.put("order", call["order_num"], kept);
  return body;
}

// Rights claims

std::vector<std::string> MemberActions::keepPictures(const std::string& imgs, const std::string& folder) {
  // Addresses come back in the order sent, but pictures that decode to nothing are skipped, so
  // there may be fewer than were sent. Claims and posts draw from one counter and differ in their
  // folder.
  std::vector<std::string> addresses;
  for (const Json& image : listParam(imgs, "imgs")) {
    const Bytes jpeg = Base64::decodeString(httplib::detail::decode_url(textAt(image, "img"), false));
    if (jpeg.empty()) continue;
    const std::string path = "/uploads/" + folder + "/" + std::to_string(store_.next("picture", 1)) + ".jpg";
    store_.keepFile(path, std::string(jpeg.begin(), jpeg.end()));
    addresses.push_back("{{server}}" + path);
  }
  return addresses;
}

// Builds one entry of a claim's history, used for the opening statement and for the later ones; it
// stores the pictures as it goes.
Json MemberActions::statement(const Call& call, const std::string& uid) {
  Json images = Json::array();
  for (const std::string& address : keepPictures(call["imgs"], "claims"))
    images.push_back({{"img", address}, {"img_thum", address}});
  return {{"detail_con", call["detail"]}, {"detail_date", now()}, {"detail_imgs", images},
          {"detail_user", memberSummary(uid)}};
}

Json MemberActions::claim(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["user_id"];
  Json order = keptOrder(call["order_num"]);
  if (body.is_null() || uid.empty() || !order.is_object()) return body;
  const std::string rightsNum = "WQ" + std::to_string(20261219000LL + store_.next("claim", 1));
  Json record{{"rights_num", rightsNum},
              {"rights_date", now().substr(0, 10)},
              {"rights_price", textAt(order["order"], "order_acc")},
              {"rights_status", {{"status_id", "1"}, {"status_name", "维权中"}}},
              {"rights_order", {{"order_num", call["order_num"]}}},
              {"rights_user", memberSummary(uid)},
              {"rights_details", Json::array({statement(call, uid)})}};
  // Marks the order as disputed and stores it, which makes a kept copy of a folder order. The
  // claim's price is the order's total at this moment.
  order["order"]["order_rights"] = "1";
  store_.put("order", call["order_num"], order);
  // Buyer and seller sit beside the record because claimList chooses by them, while the client
  // receives the record alone.
  store_.put("claim", rightsNum,
             Json{{"buyer", textAt(order, "buyer")}, {"seller", textAt(order, "seller")}, {"record", record}});
  return body;
}

Json MemberActions::claimStatement(const Call& call) {
  Json body = folderReply(call.method, call.params);
  auto kept = store_.get("claim", call["rights_num"]);
  if (body.is_null() || !kept || call["uid"].empty()) return body;
  // Appended at the end, so the statements stay in the order they were made.
  arrayAt((*kept)["record"], "rights_details").push_back(statement(call, call["uid"]));
  store_.put("claim", call["rights_num"], *kept);
  return body;
}

Json MemberActions::claimList(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  // Pages after the first hold folder rows only, so the null body lets the folder's page through.
  if (body.is_null() || uid.empty() || !call.firstPage()) return Json();
  const char* side = call["state"] == "2" ? "seller" : "buyer";
  Json rows = Json::array();
  for (const Json& kept : store_.all("claim"))
    if (textAt(kept, side) == uid) {
      Json row = kept["record"];
      // The list leaves the statements out; claimRecord gives them. `row` is a copy, so the kept
      // claim keeps its own.
      row.erase("rights_details");
      rows.push_back(row);
    }
  for (const Json& row : body.value("userRightsArray", Json::array())) rows.push_back(row);
  return withRows(body, "userRightsArray", rows);
}

Json MemberActions::claimRecord(const Call& call) {
  for (const Json& kept : store_.all("claim")) {
    const Json& record = kept["record"];
    // A claim is found by its own number if one is given, else by its order's number. In the
    // second case the first match in the store's order is answered.
    const bool named = call["rights_num"].empty()
                           ? textAt(record.value("rights_order", Json::object()), "order_num") == call["order_num"]
                           : textAt(record, "rights_num") == call["rights_num"];
    if (!named) continue;
    Json body = folderReply(call.method, call.params);
    if (body.is_null()) body = success();
    body["userRights"] = record;
    return body;
  }
  return Json();
}

// Feed posts

Json MemberActions::post(const Call& call) {
  Json body = folderReply(call.method, call.params);
  if (body.is_null() || call["uid"].empty()) return body;
  const std::string did = std::to_string(store_.next("post", 2001));
  Json images = Json::array();
  for (const std::string& address : keepPictures(call["imgs"], "posts")) {
    // The picture's real size is not read; a fixed width and height are given for each.
    images.push_back({{"dy_img", address}, {"dy_img_thum", address}, {"thum_small", address},
                      {"thum_medium", address}, {"thum_big", address}, {"img_width", 300}, {"img_height", 300}});
  }
  // Counters start at zero and are raised by reply(), which finds the post under the same id.
  store_.put("post", did,
             Json{{"dynamic_id", did}, {"dynamic_con", call["content"]}, {"dynamic_date", now()},
                  {"dynamic_imgs", images}, {"user", memberSummary(call["uid"])}, {"has_good", 0},
                  {"goods_nums", "0"}, {"reply_nums", 0}});
  return body;
}

Json MemberActions::postList(const Call& call) {
  Json body = folderReply(call.method, call.params);
  if (body.is_null() || !call.firstPage()) return body;
  Json rows = Json::array();
  // In this call "pid" names the member whose posts are wanted; left empty, posts of all members
  // are listed.
  for (const Json& kept : store_.all("post"))
    if (call["pid"].empty() || textAt(kept.value("user", Json::object()), "user_id") == call["pid"]) rows.push_back(kept);
  for (const Json& row : body.value("userDynamicArray", Json::array())) rows.push_back(row);
  return withRows(body, "userDynamicArray", rows);
}

// Comments and likes

Json MemberActions::reply(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  const std::string did = call["did"];
  if (body.is_null() || uid.empty() || did.empty()) return body;
  // One call serves both uses: with text it is a comment, without text a like. This choice sets
  // the stored "cid", the counter raised and the wording of the notice.
  const bool comment = !call["content"].empty();
  const Json author = memberSummary(uid);
  Json answered = nullptr;
  // Replying to another comment names its author in "ruid"; otherwise the member stays null.
  if (!call["ruid"].empty()) answered = textAt(memberSummary(call["ruid"]), "user_nick");
  const long long replyId = store_.next("reply", 9001);
  const Json row{{"replay_id", replyId}, {"replay_con", call["content"]},
                 {"replay_comment_user_nick", answered}, {"user", author}};
  store_.put("reply", std::to_string(replyId), Json{{"did", did}, {"cid", comment ? "2" : "1"}, {"row", row}});
  std::string owner;
  // Only a kept post can have its counter raised. A folder post is looked up just for its owner,
  // who has to be told.
  if (auto post = store_.get("post", did)) {
    owner = textAt((*post)["user"], "user_id");
    const char* count = comment ? "reply_nums" : "goods_nums";
    (*post)[count] = std::to_string(asInt((*post)[count]).value_or(0) + 1);
    if (!comment) (*post)["has_good"] = 1;
    store_.put("post", did, *post);
  } else {
    const Json folderPost = folderReply("qzv.userdynamic.item.get", {{"did", did}}).value("userDynamic", Json::object());
    owner = textAt(folderPost.value("user", Json::object()), "user_id");
  }
  // No notice goes out if the owner is unknown or is the one who commented or liked.
  if (owner.empty() || owner == uid) return body;
  const long long noticeId = store_.next("notice", 9001);
  const std::string text = textAt(author, "user_nick") + (comment ? " 评论了你的动态：" + call["content"] : " 赞了你的动态");
  store_.put("notice", std::to_string(noticeId),
             Json{{"owner", owner},
                  {"row", {{"msgId", noticeId}, {"msg_content", text}, {"msg_date", now()}, {"apply_user", author},
                           {"dynamic", {{"dynamic_id", asInt(Json(did)).value_or(0)}}}}}});
  return body;
}

Json MemberActions::keptFirst(const Call& call, const char* kind, const char* listKey,
                              const std::function<bool(const Json&)>& fits, bool withFolderRows) {
  Json body = folderReply(call.method, call.params);
  // Later pages of a list with folder rows pass through untouched. Without folder rows the work
  // goes on, so that a later page comes out empty instead of showing the folder's rows.
  if (body.is_null() || (!call.firstPage() && withFolderRows)) return body;
  Json rows = Json::array();
  if (call.firstPage())
    for (const Json& kept : store_.all(kind))
      if (fits(kept)) rows.push_back(kept["row"]);
  // Counted before the folder's rows are added, since the folder's own total already includes
  // those.
  const std::size_t keptRows = rows.size();
  if (withFolderRows)
    for (const Json& row : body.value(listKey, Json::array())) rows.push_back(row);
  Json answer = withRows(body, listKey, rows);
  // The page's count agrees with the rows: the kept ones beside the folder's.
  if (answer.is_object() && answer.contains("page") && answer["page"].is_object()) {
    Json& page = answer["page"];
    const long long folderTotal = withFolderRows ? asInt(valueAt(page, "total_results")).value_or(0) : 0;
    // With a folder total of 12 and two kept rows the page says 14. Without folder rows the total
    // is the kept rows alone, and the list is declared a single page.
    page["total_results"] = folderTotal + static_cast<long long>(keptRows);
    if (!withFolderRows) {
      page["total_page"] = 1;
      page["has_next"] = 0;
    }
  }
  return answer;
}

Json MemberActions::replyList(const Call& call) {
  // Uses the codes reply() stores, "2" for comments and "1" for likes; comments are the default.
  const std::string cid = call["cid"].empty() ? "2" : call["cid"];
  // A member's own post has only the replies it was given.
  const bool folderPost = !store_.get("post", call["did"]);
  return keptFirst(
      call, "reply", "dynamicReplyArray",
      [&call, &cid](const Json& kept) { return textAt(kept, "did") == call["did"] && textAt(kept, "cid") == cid; },
      folderPost);
}

Json MemberActions::noticeList(const Call& call) {
  // A notice is kept under its own number, so the member's notices are picked by the owner that
  // reply() recorded.
  return keptFirst(call, "notice", "dynamicMsgInfoArray",
                   [&call](const Json& kept) { return textAt(kept, "owner") == call["uid"]; });
}

// Message centre read marks

Json MemberActions::markRead(const Call& call) {
  Json body = folderReply(call.method, call.params);
  const std::string uid = call["uid"];
  // A delete that names a message ("mid") takes that message only.
  if (body.is_null() || uid.empty() || !call["mid"].empty()) return body;
  // One record per member, holding a mark for each category under the key its summary has in the
  // reply, which lets noticeSummary use the marks directly.
  Json marks = store_.get("read", uid).value_or(Json::object());
  for (const auto& [category, key] : noticeCategories) {
    // The read call names its category in "msg_cid", the others in "cid". Clearing ignores the
    // name and marks all three categories.
    const bool named = call.method == "qzv.msgread.status.get" ? call["msg_cid"] == category : call["cid"] == category;
    if (call.method == "qzv.msg.info.clear" || named) marks[key] = call.method == "qzv.msg.info.del" ? "gone" : "read";
  }
  store_.put("read", uid, marks);
  return body;
}

Json MemberActions::noticeSummary(const Call& call) {
  Json body = folderReply(call.method, call.params);
  auto marks = store_.get("read", call["uid"]);
  if (body.is_null() || !marks || !body["msgInfo"].is_object()) return body;
  Json& info = body["msgInfo"];
  for (const auto& [category, key] : noticeCategories) {
    const std::string mark = textAt(*marks, key);
    // A deleted category vanishes from the summary altogether, while a read one stays with its
    // counts moved.
    if (mark == "gone") {
      info.erase(key);
    } else if (mark == "read" && info[key].is_object()) {
      Json& summary = info[key];
      // The unread count is added before it is zeroed, so the total is kept: 3 read and 2 unread
      // become 5 and 0.
      summary["read_num"] = intAt(summary, "read_num").value_or(0) + intAt(summary, "unread_num").value_or(0);
      summary["unread_num"] = 0;
    }
  }
  return body;
}

// Reminder settings

Json MemberActions::reminderEdit(const Call& call) {
  Json body = folderReply(call.method, call.params);
  if (body.is_null() || call["uid"].empty()) return body;
  // Starts from the member's kept settings, or from the folder's the first time, so that what the
  // call leaves out keeps its value.
  Json settings = store_.get("reminder", call["uid"])
                      .value_or(folderReply("qzv.reminder.config.get", {{"uid", call["uid"]}})
                                    .value("reminderConfig", Json()));
  // Without settings to start from there is nothing to change, and a partial record is not stored.
  if (!settings.is_object()) return body;
  for (const char* key : {"allow_msg", "allow_detail", "allow_sound", "allow_shake"})
    if (call.params.count(key)) settings[key] = call[key];
  for (const Json& change : listParam(call["catas"], "catas"))
    for (Json& entry : arrayAt(settings, "reminder_catas")) {
      // A change may carry its category id nested under "reminder_cata" or directly. Ids that
      // match no entry are passed over; no categories are added.
      const Json* category = member(change, "reminder_cata");
      const std::string id = category ? textAt(*category, "cata_id") : textAt(change, "cata_id");
      if (textAt(entry.value("reminder_cata", Json::object()), "cata_id") == id)
        entry["cata_enabled"] = textAt(change, "cata_enabled");
    }
  store_.put("reminder", call["uid"], settings);
  return body;
}

}  // namespace qzv
