/*
 * Sends the social requests and keeps the latest reply parts for the boards to read. The
 * constructor registers what to copy from each operation's reply, and forgetAll empties it all at
 * sign-out. Several operations write the same part, so a reader sees whichever reply came last:
 * getSearch, getUserGroup and getGroupByUid all replace userGroupArray_.
 */
#include "social/FindModel.h"

#include "platform/api/ApiReply.h"
#include "social/FindController.h"

namespace qzv {

using F = FindController;

FindModel::FindModel(Application& app)
    : ScreenModel(app), signOut_(app.shared<SignOutHooks>().add([this] { forgetAll(); })) {
  // Asks for the controller first, so that it exists before this model sends anything.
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
  // This lookup and the next replace shared parts without setting the loaded flag, unlike
  // getUserGroup and getUserGroupItem.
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
  // A newly added part must join this chain, or it would stay for the next member who signs in.
  page_ = userGroupArray_ = num_ = userGroup_ = userConcernArrays_ = groupRoleArray_ = platform_ = result_ = Json();
  setLoaded(false);
}

// The input names must be spelled as FindController reads them; "pageNo" goes out as "page_no".
ApiMessagePtr FindModel::searchGroupInfo(int pageNo, int pageSize, ApiResponder* requester) {
  return send(F::getSearch, requester, {{"pageNo", pageNo}, {"pageSize", pageSize}});
}
ApiMessagePtr FindModel::changeGroupImage(const Json& firstImgId, const Json& secondImgId, const Json& gid,
                                          ApiResponder* requester) {
  // The order of the two ids matters: the first is sent as "oimgId", the second as "nimgId".
  return send(F::changeGroupImage, requester, {{"oimgId", firstImgId}, {"nimgId", secondImgId}, {"gid", gid}});
}
ApiMessagePtr FindModel::deleteGroupImage(const Json& imgId, const Json& gid, ApiResponder* requester) {
  return send(F::deleteGroupImage, requester, {{"imgid", imgId}, {"gid", gid}});
}

}  // namespace qzv
