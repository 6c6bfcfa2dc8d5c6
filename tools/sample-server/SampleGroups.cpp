/*
 * Answers the group calls by laying kept changes over the data folder's replies. answer() takes
 * the lock, picks the handler by method name and returns either finished JSON text or nullopt, on
 * which the server turns to the folder. A change to an existing group starts from record(), which
 * prefers the kept copy to the folder's, and puts the edited record back whole under "group". The
 * "founded", "membership" and "application" entries of the same store tell the lists what to add
 * or hide.
 */
#include "tools/sample-server/SampleGroups.h"

#include "common/Base64.h"
#include "tools/sample-server/SampleMemberSummary.h"

#include <algorithm>

namespace qzv {

namespace {

// A missing parameter reads as empty, so callers treat the two alike.
std::string param(const SampleGroups::Params& params, const char* key) {
  auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

Json envelope(const char* msg, const char* detail) {
  return Json{{"msgInfo", {{"msg", msg}, {"msgdetail", detail}}}};
}

// The members of `extra` are set beside "msgInfo" at the top level, so one of that name would
// replace the success message.
std::string accepted(Json extra = Json::object()) {
  Json body = envelope("Success", "");
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return toJsonText(body);
}

std::string refused(const char* detail) { return toJsonText(envelope("Failure", detail)); }

// The summary the lists show of a full record.
Json summaryOf(const Json& record) {
  // Keys the record lacks are left out rather than set to null.
  Json summary = Json::object();
  for (const char* key : {"group_id", "group_name", "group_detail", "group_imgs", "user_num", "max_num"})
    if (record.contains(key)) summary[key] = record[key];
  return summary;
}

}  // namespace

// No file and unparsable text both give a null Json, which is why callers test is_object() before
// they build on the reply.
Json SampleGroups::folderReply(const std::string& method, const Params& params) const {
  auto body = replies_.replyFor(method, params);
  return body ? parseJson(*body).value_or(Json()) : Json();
}

// Only reads: a folder group gets a kept copy when a caller puts one, and until then edits to its
// file still show. Needs the lock that answer() holds.
Json SampleGroups::record(const std::string& gid) {
  if (auto kept = store_.get("group", gid)) return *kept;
  Json found = folderReply("qzv.usergroup.item.get", {{"gid", gid}, {"bid", sampleMemberId}}).value("userGroup", Json());
  // The folder may answer with a file that has no "gid" condition and describes another group, so
  // the id is compared before the record is believed.
  if (!found.is_object() || textAt(found, "group_id") != gid) {
    // A listed group without a record file: the record of a free group with its summary.
    found = Json();
    for (const char* page : {"1", "2", "3"})
      for (const Json& row : folderReply("qzv.usergroup.item.search", {{"page_no", page}}).value("userGroupArray", Json::array()))
        if (textAt(row, "group_id") == gid) {
          // Group 501 supplies the fields a list row lacks, and the row's own values then replace
          // the ones they share. For gid "507" the chat id becomes "1420507".
          found = folderReply("qzv.usergroup.item.get", {{"gid", "501"}, {"bid", sampleMemberId}}).value("userGroup", Json());
          if (!found.is_object()) break;
          for (auto it = row.begin(); it != row.end(); ++it) found[it.key()] = it.value();
          found["hx_group_id"] = "1420" + gid;
        }
  }
  return found;
}

// One counter gives both names: number 7 is served at "/uploads/7.jpg" and has the id "5007". The
// position "group_img_sort" is left to the caller.
Json SampleGroups::keepUpload(const std::string& image) {
  const Bytes jpeg = Base64::decodeString(image);
  const long long number = store_.next("group photo", 1);
  const std::string path = std::string(uploadPath) + std::to_string(number) + ".jpg";
  // The key must equal the request path, since the server's upload route looks the file up by it.
  store_.keepFile(path, std::string(jpeg.begin(), jpeg.end()));
  // The marker is replaced by the server's address when the reply leaves, so the stored record
  // does not depend on the port.
  const std::string address = "{{server}}" + path;
  return {{"group_img_id", std::to_string(5000 + number)}, {"group_img_img", address}, {"group_img_thum", address}};
}

// Puts founded groups first, then joined ones, then the folder's rows. An empty `owner` means the
// public list, which takes in every founded group and no memberships.
std::string SampleGroups::listWithCreated(const std::string& method, const Params& params, const std::string& owner) {
  Json body = folderReply(method, params);
  if (!body.is_object()) return refused("no such list");
  Json rows = Json::array();
  for (const Json& founded : store_.all("founded")) {
    const Json group = record(textAt(founded, "group_id"));
    if (group.is_object() && (owner.empty() || textAt(group.value("user", Json::object()), "user_id") == owner))
      rows.push_back(summaryOf(group));
  }
  // An entry whose group record() no longer finds, such as a disbanded one, is passed over.
  if (!owner.empty())
    for (const Json& joined : store_.all("membership"))
      if (joined.value("on", false) && textAt(joined, "uid") == owner)
        if (Json group = record(textAt(joined, "gid")); group.is_object()) rows.push_back(summaryOf(group));
  for (const Json& row : body.value("userGroupArray", Json::array())) {
    const std::string gid = textAt(row, "group_id");
    // A kept entry with "on" false hides the folder's row for that member. For the public list the
    // key is ">" plus the gid, which membership() never writes because it refuses an empty uid.
    auto left = store_.get("membership", owner + ">" + gid);
    if (left && !left->value("on", false)) continue;
    bool listed = false;
    // The folder may list a group that was already added above; the earlier row stands.
    for (const Json& first : rows) listed = listed || textAt(first, "group_id") == gid;
    if (listed) continue;
    // A changed group shows its new name and photos here; an unchanged one keeps the folder's row
    // as written.
    auto changed = store_.get("group", gid);
    rows.push_back(changed && changed->is_object() ? summaryOf(*changed) : row);
  }
  body["userGroupArray"] = rows;
  return toJsonText(body);
}

std::string SampleGroups::membership(const std::string& method, const Params& params) {
  const std::string gid = param(params, "gid");
  const std::string uid = param(params, "uid");
  Json group = record(gid);
  if (!group.is_object() || uid.empty()) return refused("群组不存在");
  Json& members = group["group_members"];
  if (!members.is_array()) members = Json::array();
  // Rebuilding the list without `uid` serves both calls: joining twice leaves one entry, and a
  // shorter list tells that the member was there.
  Json kept = Json::array();
  for (const Json& entry : members)
    if (textAt(entry.value("user", Json::object()), "user_id") != uid) kept.push_back(entry);
  const bool join = method == "qzv.group.member.add";
  const bool wasMember = kept.size() != members.size();
  if (join) kept.push_back({{"user", sampleMemberSummary(replies_, uid)}});
  // "user_num" is text and is counted on its own, as it need not equal the number of listed
  // members. From "5", a new member gives "6" and a repeated join "5"; a removal gives "4", or "5"
  // if the member was not listed.
  const long long count = asInt(group.value("user_num", Json("0"))).value_or(0);
  group["user_num"] = std::to_string(std::max(0LL, count + (join ? !wasMember : -static_cast<long long>(wasMember))));
  // Assigned only after the size comparison above, as `members` refers into `group` and this
  // overwrites the old list.
  members = kept;
  store_.put("group", gid, group);
  // Leaving stores "on" false instead of removing the entry, because listWithCreated() needs it to
  // hide a row that the folder still lists.
  store_.put("membership", uid + ">" + gid, Json{{"on", join}, {"uid", uid}, {"gid", gid}});
  Json body = folderReply(method, params);
  return body.is_object() ? toJsonText(body) : accepted();
}

std::string SampleGroups::application(const std::string& method, const Params& params) {
  Json body = folderReply(method, params);
  if (method == "qzv.audit.group.add") {
    const std::string gid = param(params, "gid");
    const std::string uid = param(params, "uid");
    const Json group = record(gid);
    if (!group.is_object() || uid.empty()) return refused("群组不存在");
    const std::string id = std::to_string(store_.next("application", 9001));
    Json row{{"audit_id", id},
             {"audit_status", {{"status_id", 1}, {"status_name", "待处理"}}},
             {"audit_read", "0"},
             {"apply_user", sampleMemberSummary(replies_, uid)},
             {"user_group", {{"group_id", gid}, {"group_name", textAt(group, "group_name")},
                             {"hx_group_id", textAt(group, "hx_group_id")}}},
             {"apply_date", ""}};
    // The owner and the two ids lie beside the row, so applications() can filter and a later
    // approval can act without reading them out of the displayed record.
    store_.put("application", id,
               Json{{"owner", textAt(group.value("user", Json::object()), "user_id")}, {"uid", uid}, {"gid", gid},
                    {"row", row}});
  } else if (method == "qzv.auditgroup.status.edit") {
    auto kept = store_.get("application", param(params, "aid"));
    // An id that is not in the store may belong to one of the folder's own applications, so the
    // folder's reply is given if there is one.
    if (!kept) return body.is_object() ? toJsonText(body) : refused("申请不存在");
    const std::string sid = param(params, "sid");
    // Indexed by status id; the empty first entry makes id 2 fall on the third name.
    const char* const names[] = {"", "待处理", "允许入群", "拒绝入群", "忽略"};
    const long long status = asInt(Json(sid)).value_or(0);
    // Keeps the index within the names. Text that is not a number becomes 0 and is refused, as is
    // 1, so a decision cannot set an application back to waiting.
    if (status < 2 || status > 4) return refused("状态不正确");
    (*kept)["row"]["audit_status"] = {{"status_id", status}, {"status_name", names[status]}};
    store_.put("application", param(params, "aid"), *kept);
    // Calls membership() directly because the lock is already held and std::mutex is not
    // recursive; going through answer() would lock it twice. The returned text is dropped, so a
    // failed join does not alter this reply.
    if (status == 2)
      membership("qzv.group.member.add", {{"uid", textAt(*kept, "uid")}, {"gid", textAt(*kept, "gid")}});
  }
  return body.is_object() ? toJsonText(body) : accepted();
}

std::optional<std::string> SampleGroups::applications(const Params& params) {
  const std::string owner = param(params, "uid");
  const std::string page = param(params, "page_no");
  if (owner.empty() || (!page.empty() && page != "1")) return std::nullopt;
  Json body = folderReply("qzv.auditgrou.msg.get", params);
  if (!body.is_object()) return std::nullopt;
  Json rows = Json::array();
  for (const Json& kept : store_.all("application"))
    if (textAt(kept, "owner") == owner) rows.push_back(kept["row"]);
  // With nothing kept for this owner, nullopt leaves the whole reply to the folder.
  if (rows.empty()) return std::nullopt;
  for (const Json& row : body.value("groupAuditArray", Json::array())) rows.push_back(row);
  body["groupAuditArray"] = rows;
  return toJsonText(body);
}

std::optional<std::string> SampleGroups::answer(const std::string& method, const Params& params) {
  // Held for the whole call, so reading a record, changing it and putting it back is one step for
  // other threads. The private methods rely on it and take no lock.
  std::lock_guard lock(mutex_);
  const std::string gid = param(params, "gid");
  if (method == "qzv.usergroup.item.search") {
    const std::string page = param(params, "page_no");
    if (!page.empty() && page != "1") return std::nullopt;
    return listWithCreated(method, params, "");
  }
  if (method == "qzv.user.group.get") return listWithCreated(method, params, param(params, "uid"));
  if (method == "qzv.usergroup.item.get") {
    if (gid.empty()) return std::nullopt;
    Json group = record(gid);
    const std::string viewer = param(params, "bid");
    if (group.is_object() && !viewer.empty()) {
      // The folder's role is its own member's; another viewer's follows from what is kept.
      bool listed = false;
      // Being among the record's members counts only when no membership entry is kept for the
      // viewer.
      for (const Json& entry : group.value("group_members", Json::array()))
        listed = listed || textAt(entry.value("user", Json::object()), "user_id") == viewer;
      auto joined = store_.get("membership", viewer + ">" + gid);
      // The owner gets "1". Otherwise a kept entry decides between "3" and "4", and without one
      // only a folder role of "1" is replaced, others stay. The role depends on the viewer, so it
      // is set on this copy and not stored.
      if (textAt(group.value("user", Json::object()), "user_id") == viewer) group["group_role"] = "1";
      else if (joined) group["group_role"] = joined->value("on", false) ? "3" : "4";
      else if (textAt(group, "group_role") == "1") group["group_role"] = listed ? "3" : "4";
    }
    return accepted({{"userGroup", group}});
  }
  if (method == "qzv.group.member.add" || method == "qzv.group.member.del") return membership(method, params);
  if (method == "qzv.audit.group.add" || method == "qzv.auditgroup.status.edit") return application(method, params);
  if (method == "qzv.auditgrou.msg.get") return applications(params);
  if (method == "qzv.usergroup.item.del") {
    // Only a founded group goes, and only by its owner.
    const Json group = store_.get("founded", gid) ? record(gid) : Json();
    if (!group.is_object()) return refused("群组不存在");
    if (textAt(group.value("user", Json::object()), "user_id") != param(params, "uid")) return refused("不是你的群组");
    // Both entries must go: with "group" left behind, record() would go on answering for the
    // disbanded group.
    store_.remove("founded", gid);
    store_.remove("group", gid);
    Json body = folderReply(method, params);
    return body.is_object() ? toJsonText(body) : accepted();
  }
  if (method == "qzv.usergroup.item.add") {
    const std::string name = param(params, "name");
    const std::string image = param(params, "img");
    // Checked before a number is drawn or a photo kept, so a refused call leaves the store as it
    // was.
    if (name.empty() || image.empty()) return refused("群名称和头像不能为空");
    // Group 505 is the template: fields not set below, the owner's "user" record among them, come
    // from it.
    Json group = folderReply("qzv.usergroup.item.get", {{"gid", "505"}, {"bid", sampleMemberId}}).value("userGroup", Json());
    if (!group.is_object()) return refused("no template group");
    const std::string id = std::to_string(store_.next("group", 901));
    group["group_id"] = id;
    group["hx_group_id"] = "1420" + id;
    group["group_name"] = name;
    group["group_detail"] = param(params, "detail");
    group["group_price"] = param(params, "price");
    group["group_app"] = param(params, "approval");
    Json photo = keepUpload(image);
    photo["group_img_sort"] = "1";
    group["group_imgs"] = Json::array({photo});
    group["user_num"] = "1";
    Json owners = Json::array();
    // Drops the template's members other than the founder.
    for (const Json& entry : group.value("group_members", Json::array()))
      if (textAt(entry.value("user", Json::object()), "user_id") == param(params, "uid")) owners.push_back(entry);
    group["group_members"] = owners;
    store_.put("group", id, group);
    // The record alone would answer reads by id; this entry is what brings the group into the
    // lists and allows its deletion.
    store_.put("founded", id, Json{{"group_id", id}});
    return accepted();
  }
  const bool photoCall = method == "qzv.group.img.add" || method == "qzv.group.img.edit" ||
                         method == "qzv.group.img.del" || method == "qzv.group.img.change";
  // Past this point the method is the edit or one of the four photo calls, so the last branch
  // below can only be the change of order.
  if (!photoCall && method != "qzv.usergroup.item.edit") return std::nullopt;
  Json group = record(gid);
  if (!group.is_object()) return refused("群组不存在");
  // A reference into `group`, so the photo branches change the record that is put back at the end.
  // A refusal returns before that and leaves the stored record untouched.
  Json& photos = group["group_imgs"];
  if (!photos.is_array()) photos = Json::array();
  auto indexOf = [&photos](const std::string& id) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < photos.size(); ++i)
      if (textAt(photos[i], "group_img_id") == id) return i;
    return std::nullopt;
  };
  if (method == "qzv.usergroup.item.edit") {
    // A parameter the call leaves out is stored as empty text, so a caller has to send all four.
    group["group_name"] = param(params, "name");
    group["group_detail"] = param(params, "detail");
    group["group_price"] = param(params, "price");
    group["group_app"] = param(params, "approval");
  } else if (method == "qzv.group.img.add") {
    // Tested before the upload is kept: with 7 photos one more is taken, with 8 none.
    if (photos.size() >= 8) return refused("最多8张图片");
    photos.push_back(keepUpload(param(params, "img")));
  } else if (method == "qzv.group.img.edit") {
    auto at = indexOf(param(params, "imgid"));
    if (!at) return refused("图片不存在");
    // The new photo takes the old one's place in the order but has a new id.
    photos[*at] = keepUpload(param(params, "img"));
  } else if (method == "qzv.group.img.del") {
    auto at = indexOf(param(params, "imgid"));
    if (!at) return refused("图片不存在");
    photos.erase(photos.begin() + static_cast<std::ptrdiff_t>(*at));
  } else {
    auto from = indexOf(param(params, "oimgId"));
    auto to = indexOf(param(params, "nimgId"));
    if (!from || !to) return refused("图片不存在");
    // Swaps two places and moves nothing between them: A, B, C with A and C named becomes C, B, A.
    std::swap(photos[*from], photos[*to]);
  }
  // Positions count from 1 and are rewritten for the whole list, which closes the gap after a
  // delete and gives new photos their number.
  for (std::size_t i = 0; i < photos.size(); ++i) photos[i]["group_img_sort"] = std::to_string(i + 1);
  store_.put("group", gid, group);
  return accepted();
}

}  // namespace qzv
