/*
 * Describes, one row per operation, which parameters a social request carries and where each value
 * comes from. findRows builds the table once and the constructor hands it to ApiController. The
 * sources are functions run on a message, so ids and settings are read as they stand then, not as
 * they were when the table was built. A source that returns nullopt leaves its parameter out. The
 * input names must match those under which FindModel sends: single values by name, or objects such
 * as "dict", "groupData" and "reply".
 */
#include "social/FindController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

constexpr auto longWait = seconds(300);
// One character but three bytes in UTF-8, so editedPrice erases yuanMark.size() bytes, not one.
constexpr std::string_view yuanMark = "\xEF\xBF\xA5";  // "￥"

// `key` = the member `name` of the object input `input`.
ParamSource fromPart(std::string key, std::string input, std::string name) {
  // The names are moved into the function, which then owns them; references would dangle once
  // fromPart returns.
  return {std::move(key), [input = std::move(input), name = std::move(name)](const ApiMessage& message)
                              -> std::optional<Json> {
            const Json* part = message.input(input);
            const Json* value = part ? member(*part, name) : nullptr;
            // A null value is treated like a missing one, so it is left out rather than sent as
            // null.
            if (!value || value->is_null()) return std::nullopt;
            return *value;
          }};
}

// `key` = the member "uid" of the input "dict", else the own id.
ParamSource dictUidOrOwnId(Application& app) {
  // Lets one operation serve both cases: {"gid": 7} acts for the signed-in member, {"gid": 7,
  // "uid": 9} for member 9.
  ParamSource own = fromOwnId(app, "uid");
  return {"uid", [own](const ApiMessage& message) -> std::optional<Json> {
            if (const Json* uid = message.dictValue("uid")) return *uid;
            return own.read(message);
          }};
}

// The creation's fee setting; "0" when it is empty after trimming spaces.
ParamSource creationPrice(Application& app) {
  // Unlike the other settings of a creation, the price is sent even when unset. A missing setting
  // or "  " gives "0"; " 5" is sent as it is, since the trimming only decides whether the text is
  // empty.
  return {"price", [&app](const ApiMessage&) -> std::optional<Json> {
            auto price = app.shared<SettingsStore>().value("groupPrice");
            if (!price || price->is_null()) return Json("0");
            if (asText(*price).find_first_not_of(' ') == std::string::npos) return Json("0");
            return *price;
          }};
}

// The editor's price text without its leading currency mark.
ParamSource editedPrice() {
  ParamSource price = fromPart("price", "groupData", "price");
  return {"price", [price](const ApiMessage& message) -> std::optional<Json> {
            auto value = price.read(message);
            // A missing price stays left out, and a price given as a number passes unchanged.
            if (!value || !value->is_string()) return value;
            std::string text = value->get<std::string>();
            // "￥20" becomes "20" and "20" stays as it is; a single leading mark is removed.
            if (text.starts_with(yuanMark)) text.erase(0, yuanMark.size());
            return Json(std::move(text));
          }};
}

// "cid" or "ruid" of a comment's answer, only when the input has "cid".
ParamSource answerPart(std::string key) {
  // Copies key, which the next line moves away, so the two lines must keep this order.
  ParamSource part = fromPart(key, "reply", key);
  return {std::move(key), [part](const ApiMessage& message) -> std::optional<Json> {
            const Json* reply = message.input("reply");
            // A plain comment on a post has no "cid", so both parts are left out, even if a "ruid"
            // was given. With {"cid": 5, "ruid": 8} both are sent.
            if (!reply || isNullOrAbsent(*reply, "cid")) return std::nullopt;
            return part.read(message);
          }};
}

std::vector<ApiOperation> findRows(Application& app) {
  using F = FindController;
  // The parameter name varies: the two group-record rows send the own id as "bid", the other rows
  // that use this helper as "uid".
  auto ownId = [&app](std::string key) { return fromOwnId(app, std::move(key)); };
  auto ownNick = [&app] { return fromStoredMember(app, "nick", "user_nick"); };
  // In a source's pair of names the first is the one sent and the second the one read, so
  // fromInput("mobile", "phone") sends the input "phone" as "mobile". Some rows share a server
  // method and differ in their parameters: getUserGroup sends the own id where getGroupByUid sends
  // the given one, and addDynamicgood sends no content where addDynamicreply does.
  return {
      ApiOperation::of(F::getSearch, {fromInput("page_no", "pageNo"), fromInput("page_size", "pageSize")}),
      ApiOperation::of(F::addGroup, {ownId("uid"), fromSetting(app, "name", "groupTheme"), fromSetting(app, "detail", "groupDetail"),
                          creationPrice(app), fromSetting(app, "approval", "groupApproval"),
                          fromSetting(app, "img", "groupImg")})
          .withTimeout(longWait),
      ApiOperation::of(F::getUserGroupMax, {ownId("uid")}),
      ApiOperation::of(F::getUserGroupItem, {ownId("bid"), fromInput("gid", "groupId")}),
      ApiOperation::of(F::changeGroupImage, {fromInput("gid", "gid"), fromInput("oimgId", "oimgId"), fromInput("nimgId", "nimgId")}),
      ApiOperation::of(F::deleteGroupImage, {fromInput("gid", "gid"), fromInput("imgid", "imgid")}),
      ApiOperation::of(F::addGroupImage, {fromPart("gid", "imageData", "gid"), fromPart("img", "imageData", "img")}),
      ApiOperation::of(F::editGroupImage, {fromPart("gid", "imageData", "gid"), fromPart("img", "imageData", "img"),
                          fromPart("imgid", "imageData", "imgid")}),
      ApiOperation::of(F::editGroupData, {fromPart("gid", "groupData", "gid"), ownId("uid"), fromPart("name", "groupData", "name"),
                          fromPart("detail", "groupData", "detail"), editedPrice(),
                          fromPart("approval", "groupData", "approval")}),
      ApiOperation::of(F::getConcern, {ownId("uid"), fromDict("state", "state"), fromDict("page_no", "pageNo"),
                         fromDict("page_size", "pageSize")}),
      ApiOperation::of(F::addConcern, {ownId("uid"), fromInput("cid", "cid")}),
      ApiOperation::of(F::addGroupMember, {dictUidOrOwnId(app), fromDict("gid", "gid")}),
      ApiOperation::of(F::getGroupMember, {fromInput("gid", "gid")}),
      ApiOperation::of(F::setRole, {fromDict("gid", "gid"), fromDict("uid", "uid"), fromDict("state", "state")}),
      ApiOperation::of(F::delMember, {fromDict("gid", "gid"), fromDict("uid", "uid")}),
      ApiOperation::of(F::setPrompt, {dictUidOrOwnId(app), fromDict("gid", "gid"), fromDict("prompt", "prompt")}),
      ApiOperation::of(F::delGroup, {ownId("uid"), fromInput("gid", "gid")}),
      ApiOperation::of(F::addUserContact, {ownId("uid"), fromInput("mobile", "phone"), ownNick()}),
      ApiOperation::of(F::getWechatInfo, {ownId("uid"), fixedValue("pname", "ios"), ownNick()}),
      ApiOperation::of(F::addDynamicreply, {ownId("uid"), fromPart("content", "reply", "content"), fromPart("did", "reply", "did"),
                          answerPart("cid"), answerPart("ruid")})
          .withTimeout(longWait),
      ApiOperation::of(F::addDynamicgood, {ownId("uid"), fromPart("did", "good", "did")}),
      ApiOperation::of(F::delConcern, {fromDict("uid", "uid"), fromDict("cid", "cid")}),
      ApiOperation::of(F::getUserGroup, {ownId("uid")}),
      ApiOperation::of(F::addAuditGroup, {ownId("uid"), fromInput("gid", "gid")}),
      ApiOperation::of(F::addOtherAuditGroup, {fromDict("uid", "uid"), fromDict("gid", "gid")}),
      ApiOperation::of(F::getGroupByUid, {fromInput("uid", "uid")}),
      ApiOperation::of(F::getUserGroupItemByHx, {ownId("bid"), fromInput("hid", "hid")}),
      ApiOperation::of(F::delUserdynamic, {ownId("uid"), fromInput("did", "did")}),
  };
}

}  // namespace

// The rows hold references to app, so the Application must outlive this controller.
FindController::FindController(Application& app) : ApiController(app, className, findRows(app)) {}

}  // namespace qzv
