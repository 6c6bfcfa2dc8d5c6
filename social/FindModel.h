// The shared social model: sends every FindController operation for the
// board that asks, keeps the payload of each accepted-or-refused reply (a
// key the reply lacks keeps null) and forwards every message to every bound
// board, which acts only on its own messages unless it refreshes from any
// reply. A failed or cancelled message keeps nothing. The one loaded flag is
// set by the group list, a group's record and the member's own groups;
// boards that open those pages clear it first. The sign-out empties the kept
// parts and clears the flag, so nothing of one member reaches the next.
//
// One per Application (app.shared<FindModel>(); boards observe it with
// Board::bindShared). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class FindModel : public ScreenModel {
 public:
  explicit FindModel(Application& app);

  // --- senders, one an operation; each sends for `requester` (the board
  // that asks; the model when null) and returns the message
  ApiMessagePtr searchGroupInfo(int pageNo, int pageSize, ApiResponder* requester = nullptr);
  // Reads the creation settings "groupTheme", "groupDetail", "groupPrice", "groupApproval", "groupImg".
  ApiMessagePtr addGroup(ApiResponder* requester = nullptr);
  ApiMessagePtr getUserGroupMax(ApiResponder* requester = nullptr);
  ApiMessagePtr getUserGroupItem(const Json& groupId, ApiResponder* requester = nullptr);
  ApiMessagePtr changeGroupImage(const Json& firstImgId, const Json& secondImgId, const Json& gid,
                                 ApiResponder* requester = nullptr);
  ApiMessagePtr deleteGroupImage(const Json& imgId, const Json& gid, ApiResponder* requester = nullptr);
  // {"gid", "img"}
  ApiMessagePtr addGroupImage(const Json& imageData, ApiResponder* requester = nullptr);
  // {"gid", "img", "imgid"}
  ApiMessagePtr editGroupImage(const Json& imageData, ApiResponder* requester = nullptr);
  // {"gid", "name", "detail", "price" (may start with "￥"), "approval"}
  ApiMessagePtr editGroupData(const Json& groupData, ApiResponder* requester = nullptr);
  // {"state" "1" follows, "2" fans, "pageNo", "pageSize"}
  ApiMessagePtr getConcern(const Json& query, ApiResponder* requester = nullptr);
  ApiMessagePtr addConcern(const Json& memberId, ApiResponder* requester = nullptr);
  // {"gid", optional "uid" (else the own id)}
  ApiMessagePtr addGroupMember(const Json& dict, ApiResponder* requester = nullptr);
  ApiMessagePtr getGroupMember(const Json& gid, ApiResponder* requester = nullptr);
  // {"gid", "uid", "state" "1" admin, "0" member}
  ApiMessagePtr setRole(const Json& dict, ApiResponder* requester = nullptr);
  // {"gid", "uid"}; the own id is leaving the group
  ApiMessagePtr delMember(const Json& dict, ApiResponder* requester = nullptr);
  // {"gid", "prompt" "1" on, "0" off, optional "uid"}
  ApiMessagePtr setPrompt(const Json& dict, ApiResponder* requester = nullptr);
  ApiMessagePtr delGroup(const Json& gid, ApiResponder* requester = nullptr);
  ApiMessagePtr addUserContact(const Json& phone, ApiResponder* requester = nullptr);
  ApiMessagePtr getWechatInfo(ApiResponder* requester = nullptr);
  // {"did", "content", optional "cid" and "ruid"}
  ApiMessagePtr addDynamicreply(const Json& reply, ApiResponder* requester = nullptr);
  // {"did"}
  ApiMessagePtr addDynamicgood(const Json& good, ApiResponder* requester = nullptr);
  // {"uid" who follows, "cid" who is followed}
  ApiMessagePtr delConcern(const Json& dict, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserGroup(ApiResponder* requester = nullptr);
  ApiMessagePtr addAuditGroup(const Json& gid, ApiResponder* requester = nullptr);
  // {"uid", "gid"}
  ApiMessagePtr addOtherAuditGroup(const Json& dict, ApiResponder* requester = nullptr);
  ApiMessagePtr getGroupByUid(const Json& uid, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserGroupItemByHx(const Json& hxGroupId, ApiResponder* requester = nullptr);
  ApiMessagePtr delUserdynamic(const Json& did, ApiResponder* requester = nullptr);

  // --- the kept reply parts (null until a reply gave them)
  const Json& page() const { return page_; }
  const Json& userGroupArray() const { return userGroupArray_; }
  const Json& num() const { return num_; }
  // A full group record, or null (no group has the asked number).
  const Json& userGroup() const { return userGroup_; }
  const Json& userConcernArrays() const { return userConcernArrays_; }
  const Json& groupRoleArray() const { return groupRoleArray_; }
  const Json& platform() const { return platform_; }
  // "result" of the last follow or feed reply, text or number as it came;
  // the other operations leave it.
  const Json& result() const { return result_; }

 private:
  void forgetAll();

  SignOutHooks::Registration signOut_;
  Json page_;
  Json userGroupArray_;
  Json num_;
  Json userGroup_;
  Json userConcernArrays_;
  Json groupRoleArray_;
  Json platform_;
  Json result_;
};

}  // namespace qzv
