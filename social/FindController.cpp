#include "social/FindController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

constexpr auto longWait = seconds(300);
constexpr std::string_view yuanMark = "\xEF\xBF\xA5";  // "￥"

// `key` = the member `name` of the object input `input`.
ParamSource fromPart(std::string key, std::string input, std::string name) {
  return {std::move(key), [input = std::move(input), name = std::move(name)](const ApiMessage& message)
                              -> std::optional<Json> {
            const Json* part = message.input(input);
            const Json* value = part ? member(*part, name) : nullptr;
            if (!value || value->is_null()) return std::nullopt;
            return *value;
          }};
}

// `key` = the member "uid" of the input "dict", else the own id.
ParamSource dictUidOrOwnId(Application& app) {
  ParamSource own = fromOwnId(app, "uid");
  return {"uid", [own](const ApiMessage& message) -> std::optional<Json> {
            if (const Json* uid = message.dictValue("uid")) return *uid;
            return own.read(message);
          }};
}

// The creation's fee setting; "0" when it is empty after trimming spaces.
ParamSource creationPrice(Application& app) {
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
            if (!value || !value->is_string()) return value;
            std::string text = value->get<std::string>();
            if (text.starts_with(yuanMark)) text.erase(0, yuanMark.size());
            return Json(std::move(text));
          }};
}

// "cid" or "ruid" of a comment's answer, only when the input has "cid".
ParamSource answerPart(std::string key) {
  ParamSource part = fromPart(key, "reply", key);
  return {std::move(key), [part](const ApiMessage& message) -> std::optional<Json> {
            const Json* reply = message.input("reply");
            if (!reply || isNullOrAbsent(*reply, "cid")) return std::nullopt;
            return part.read(message);
          }};
}

std::vector<ApiOperation> findRows(Application& app) {
  using F = FindController;
  auto ownId = [&app](std::string key) { return fromOwnId(app, std::move(key)); };
  auto ownNick = [&app] { return fromStoredMember(app, "nick", "user_nick"); };
  return {
      ApiOperation::get(F::getSearch, "qzv.usergroup.item.search",
                        {fromInput("page_no", "pageNo"), fromInput("page_size", "pageSize")}),
      ApiOperation::post(F::addGroup, "qzv.usergroup.item.add",
                         {ownId("uid"), fromSetting(app, "name", "groupTheme"), fromSetting(app, "detail", "groupDetail"),
                          creationPrice(app), fromSetting(app, "approval", "groupApproval"),
                          fromSetting(app, "img", "groupImg")})
          .withTimeout(longWait),
      ApiOperation::get(F::getUserGroupMax, "qzv.usergroup.max.get", {ownId("uid")}),
      ApiOperation::get(F::getUserGroupItem, "qzv.usergroup.item.get", {ownId("bid"), fromInput("gid", "groupId")}),
      ApiOperation::post(F::changeGroupImage, "qzv.group.img.change",
                         {fromInput("gid", "gid"), fromInput("oimgId", "oimgId"), fromInput("nimgId", "nimgId")}),
      ApiOperation::post(F::deleteGroupImage, "qzv.group.img.del", {fromInput("gid", "gid"), fromInput("imgid", "imgid")}),
      ApiOperation::post(F::addGroupImage, "qzv.group.img.add",
                         {fromPart("gid", "imageData", "gid"), fromPart("img", "imageData", "img")}),
      ApiOperation::post(F::editGroupImage, "qzv.group.img.edit",
                         {fromPart("gid", "imageData", "gid"), fromPart("img", "imageData", "img"),
                          fromPart("imgid", "imageData", "imgid")}),
      ApiOperation::post(F::editGroupData, "qzv.usergroup.item.edit",
                         {fromPart("gid", "groupData", "gid"), ownId("uid"), fromPart("name", "groupData", "name"),
                          fromPart("detail", "groupData", "detail"), editedPrice(),
                          fromPart("approval", "groupData", "approval")}),
      ApiOperation::get(F::getConcern, "qzv.user.concern.get",
                        {ownId("uid"), fromDict("state", "state"), fromDict("page_no", "pageNo"),
                         fromDict("page_size", "pageSize")}),
      ApiOperation::post(F::addConcern, "qzv.user.concern.add", {ownId("uid"), fromInput("cid", "cid")}),
      ApiOperation::post(F::addGroupMember, "qzv.group.member.add", {dictUidOrOwnId(app), fromDict("gid", "gid")}),
      ApiOperation::get(F::getGroupMember, "qzv.group.member.get", {fromInput("gid", "gid")}),
      ApiOperation::post(F::setRole, "qzv.groupmember.role.set",
                         {fromDict("gid", "gid"), fromDict("uid", "uid"), fromDict("state", "state")}),
      ApiOperation::post(F::delMember, "qzv.group.member.del", {fromDict("gid", "gid"), fromDict("uid", "uid")}),
      ApiOperation::post(F::setPrompt, "qzv.groupmember.prompt.set",
                         {dictUidOrOwnId(app), fromDict("gid", "gid"), fromDict("prompt", "prompt")}),
      ApiOperation::post(F::delGroup, "qzv.usergroup.item.del", {ownId("uid"), fromInput("gid", "gid")}),
      ApiOperation::post(F::addUserContact, "qzv.user.contact.invite",
                         {ownId("uid"), fromInput("mobile", "phone"), ownNick()}),
      ApiOperation::get(F::getWechatInfo, "qzv.user.wechat.invite", {ownId("uid"), fixedValue("pname", "ios"), ownNick()}),
      ApiOperation::post(F::addDynamicreply, "qzv.dynamicreply.item.add",
                         {ownId("uid"), fromPart("content", "reply", "content"), fromPart("did", "reply", "did"),
                          answerPart("cid"), answerPart("ruid")})
          .withTimeout(longWait),
      ApiOperation::post(F::addDynamicgood, "qzv.dynamicreply.item.add", {ownId("uid"), fromPart("did", "good", "did")}),
      ApiOperation::post(F::delConcern, "qzv.user.concern.del", {fromDict("uid", "uid"), fromDict("cid", "cid")}),
      ApiOperation::get(F::getUserGroup, "qzv.user.group.get", {ownId("uid")}),
      ApiOperation::post(F::addAuditGroup, "qzv.audit.group.add", {ownId("uid"), fromInput("gid", "gid")}),
      ApiOperation::post(F::addOtherAuditGroup, "qzv.audit.group.add", {fromDict("uid", "uid"), fromDict("gid", "gid")}),
      ApiOperation::get(F::getGroupByUid, "qzv.user.group.get", {fromInput("uid", "uid")}),
      ApiOperation::get(F::getUserGroupItemByHx, "qzv.usergroup.item.get", {ownId("bid"), fromInput("hid", "hid")}),
      ApiOperation::post(F::delUserdynamic, "qzv.userdynamic.item.del", {ownId("uid"), fromInput("did", "did")}),
  };
}

}  // namespace

FindController::FindController(Application& app) : ApiController(app, className, findRows(app)) {}

}  // namespace qzv
