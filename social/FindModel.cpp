#include "social/FindModel.h"

#include "platform/api/ApiReply.h"
#include "social/FindController.h"

namespace qzv {

using F = FindController;

FindModel::FindModel(Application& app)
    : ScreenModel(app), signOut_(app.shared<SignOutHooks>().add([this] { forgetAll(); })) {
  app.shared<FindController>();
  keep(F::getSearch, [this](const ApiReply& reply) {
    userGroupArray_ = reply.value("userGroupArray");
    page_ = reply.value("page");
    setLoaded(true);
  });
  keep(F::getUserGroupItem, [this](const ApiReply& reply) {
    userGroup_ = reply.value("userGroup");
    setLoaded(true);
  });
  keep(F::getUserGroup, [this](const ApiReply& reply) {
    userGroupArray_ = reply.value("userGroupArray");
    setLoaded(true);
  });
  keep(F::getGroupByUid, [this](const ApiReply& reply) { userGroupArray_ = reply.value("userGroupArray"); });
  keep(F::getUserGroupItemByHx, [this](const ApiReply& reply) { userGroup_ = reply.value("userGroup"); });
  keep(F::getConcern, [this](const ApiReply& reply) {
    page_ = reply.value("page");
    userConcernArrays_ = reply.value("userConcernArray");
  });
  keep(F::getUserGroupMax, [this](const ApiReply& reply) { num_ = reply.value("num"); });
  keep(F::getGroupMember, [this](const ApiReply& reply) { groupRoleArray_ = reply.value("groupRoleArray"); });
  keep(F::getWechatInfo, [this](const ApiReply& reply) { platform_ = reply.value("platform"); });
  keep(F::addConcern, [this](const ApiReply& reply) { result_ = reply.value("result"); });
  keep(F::addDynamicreply, [this](const ApiReply& reply) { result_ = reply.value("result"); });
}

void FindModel::forgetAll() {
  forgetCommonParts();
  page_ = userGroupArray_ = num_ = userGroup_ = userConcernArrays_ = groupRoleArray_ = platform_ = result_ = Json();
  setLoaded(false);
}

ApiMessagePtr FindModel::searchGroupInfo(int pageNo, int pageSize, ApiResponder* requester) {
  return send(F::getSearch, requester, {{"pageNo", pageNo}, {"pageSize", pageSize}});
}
ApiMessagePtr FindModel::addGroup(ApiResponder* requester) { return send(F::addGroup, requester); }
ApiMessagePtr FindModel::getUserGroupMax(ApiResponder* requester) { return send(F::getUserGroupMax, requester); }
ApiMessagePtr FindModel::getUserGroupItem(const Json& groupId, ApiResponder* requester) {
  return send(F::getUserGroupItem, requester, {{"groupId", groupId}});
}
ApiMessagePtr FindModel::changeGroupImage(const Json& firstImgId, const Json& secondImgId, const Json& gid,
                                          ApiResponder* requester) {
  return send(F::changeGroupImage, requester, {{"oimgId", firstImgId}, {"nimgId", secondImgId}, {"gid", gid}});
}
ApiMessagePtr FindModel::deleteGroupImage(const Json& imgId, const Json& gid, ApiResponder* requester) {
  return send(F::deleteGroupImage, requester, {{"imgid", imgId}, {"gid", gid}});
}
ApiMessagePtr FindModel::addGroupImage(const Json& imageData, ApiResponder* requester) {
  return send(F::addGroupImage, requester, {{"imageData", imageData}});
}
ApiMessagePtr FindModel::editGroupImage(const Json& imageData, ApiResponder* requester) {
  return send(F::editGroupImage, requester, {{"imageData", imageData}});
}
ApiMessagePtr FindModel::editGroupData(const Json& groupData, ApiResponder* requester) {
  return send(F::editGroupData, requester, {{"groupData", groupData}});
}
ApiMessagePtr FindModel::getConcern(const Json& query, ApiResponder* requester) {
  return send(F::getConcern, requester, {{"dict", query}});
}
ApiMessagePtr FindModel::addConcern(const Json& memberId, ApiResponder* requester) {
  return send(F::addConcern, requester, {{"cid", memberId}});
}
ApiMessagePtr FindModel::addGroupMember(const Json& dict, ApiResponder* requester) {
  return send(F::addGroupMember, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::getGroupMember(const Json& gid, ApiResponder* requester) {
  return send(F::getGroupMember, requester, {{"gid", gid}});
}
ApiMessagePtr FindModel::setRole(const Json& dict, ApiResponder* requester) {
  return send(F::setRole, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::delMember(const Json& dict, ApiResponder* requester) {
  return send(F::delMember, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::setPrompt(const Json& dict, ApiResponder* requester) {
  return send(F::setPrompt, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::delGroup(const Json& gid, ApiResponder* requester) {
  return send(F::delGroup, requester, {{"gid", gid}});
}
ApiMessagePtr FindModel::addUserContact(const Json& phone, ApiResponder* requester) {
  return send(F::addUserContact, requester, {{"phone", phone}});
}
ApiMessagePtr FindModel::getWechatInfo(ApiResponder* requester) { return send(F::getWechatInfo, requester); }
ApiMessagePtr FindModel::addDynamicreply(const Json& reply, ApiResponder* requester) {
  return send(F::addDynamicreply, requester, {{"reply", reply}});
}
ApiMessagePtr FindModel::addDynamicgood(const Json& good, ApiResponder* requester) {
  return send(F::addDynamicgood, requester, {{"good", good}});
}
ApiMessagePtr FindModel::delConcern(const Json& dict, ApiResponder* requester) {
  return send(F::delConcern, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::getUserGroup(ApiResponder* requester) { return send(F::getUserGroup, requester); }
ApiMessagePtr FindModel::addAuditGroup(const Json& gid, ApiResponder* requester) {
  return send(F::addAuditGroup, requester, {{"gid", gid}});
}
ApiMessagePtr FindModel::addOtherAuditGroup(const Json& dict, ApiResponder* requester) {
  return send(F::addOtherAuditGroup, requester, {{"dict", dict}});
}
ApiMessagePtr FindModel::getGroupByUid(const Json& uid, ApiResponder* requester) {
  return send(F::getGroupByUid, requester, {{"uid", uid}});
}
ApiMessagePtr FindModel::getUserGroupItemByHx(const Json& hxGroupId, ApiResponder* requester) {
  return send(F::getUserGroupItemByHx, requester, {{"hid", hxGroupId}});
}
ApiMessagePtr FindModel::delUserdynamic(const Json& did, ApiResponder* requester) {
  return send(F::delUserdynamic, requester, {{"did", did}});
}

}  // namespace qzv
