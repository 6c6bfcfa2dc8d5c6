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
#include "social/FindController.h"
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
  const Sender addGroup{*this, FindController::addGroup};
  const Sender getUserGroupMax{*this, FindController::getUserGroupMax};
  const InputSender getUserGroupItem{*this, FindController::getUserGroupItem, "groupId"};
  ApiMessagePtr changeGroupImage(const Json& firstImgId, const Json& secondImgId, const Json& gid,
                                 ApiResponder* requester = nullptr);
  ApiMessagePtr deleteGroupImage(const Json& imgId, const Json& gid, ApiResponder* requester = nullptr);
  // {"gid", "img"}
  const InputSender addGroupImage{*this, FindController::addGroupImage, "imageData"};
  // {"gid", "img", "imgid"}
  const InputSender editGroupImage{*this, FindController::editGroupImage, "imageData"};
  // {"gid", "name", "detail", "price" (may start with "￥"), "approval"}
  const InputSender editGroupData{*this, FindController::editGroupData, "groupData"};
  // {"state" "1" follows, "2" fans, "pageNo", "pageSize"}
  const InputSender getConcern{*this, FindController::getConcern, "dict"};
  const InputSender addConcern{*this, FindController::addConcern, "cid"};
  // {"gid", optional "uid" (else the own id)}
  const InputSender addGroupMember{*this, FindController::addGroupMember, "dict"};
  const InputSender getGroupMember{*this, FindController::getGroupMember, "gid"};
  // {"gid", "uid", "state" "1" admin, "0" member}
  const InputSender setRole{*this, FindController::setRole, "dict"};
  // {"gid", "uid"}; the own id is leaving the group
  const InputSender delMember{*this, FindController::delMember, "dict"};
  // {"gid", "prompt" "1" on, "0" off, optional "uid"}
  const InputSender setPrompt{*this, FindController::setPrompt, "dict"};
  const InputSender delGroup{*this, FindController::delGroup, "gid"};
  const InputSender addUserContact{*this, FindController::addUserContact, "phone"};
  const Sender getWechatInfo{*this, FindController::getWechatInfo};
  // {"did", "content", optional "cid" and "ruid"}
  const InputSender addDynamicreply{*this, FindController::addDynamicreply, "reply"};
  // {"did"}
  const InputSender addDynamicgood{*this, FindController::addDynamicgood, "good"};
  // {"uid" who follows, "cid" who is followed}
  const InputSender delConcern{*this, FindController::delConcern, "dict"};
  const Sender getUserGroup{*this, FindController::getUserGroup};
  const InputSender addAuditGroup{*this, FindController::addAuditGroup, "gid"};
  // {"uid", "gid"}
  const InputSender addOtherAuditGroup{*this, FindController::addOtherAuditGroup, "dict"};
  const InputSender getGroupByUid{*this, FindController::getGroupByUid, "uid"};
  const InputSender getUserGroupItemByHx{*this, FindController::getUserGroupItemByHx, "hid"};
  const InputSender delUserdynamic{*this, FindController::delUserdynamic, "did"};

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
