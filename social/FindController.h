// The social server area: member groups (list, creation, detail, photos,
// settings, members and roles, joining and join applications, the message
// switch, dissolving), follows and fans, the address-book and WeChat
// invitations, and the feed's comment, like and post deletion. Each
// operation is one row over ApiController's shared request mechanism; the
// signed-in member's id and nick are read while a message is sending, and a
// value that is absent is neither signed nor sent. Only FindModel sends
// these messages.
//
// One per Application (app.shared<FindController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class FindController : public ApiController {
 public:
  static constexpr std::string_view className = "FindController";

  explicit FindController(Application& app);

  // Inputs are named after each operation's FindModel sender.
  static constexpr OperationName getSearch{className, "getSearch"};
  static constexpr OperationName addGroup{className, "addGroup"};
  static constexpr OperationName getUserGroupMax{className, "getUserGroupMax"};
  static constexpr OperationName getUserGroupItem{className, "getUserGroupItem"};
  static constexpr OperationName changeGroupImage{className, "changeGroupImage"};
  static constexpr OperationName deleteGroupImage{className, "deleteGroupImage"};
  static constexpr OperationName addGroupImage{className, "addGroupImage"};
  static constexpr OperationName editGroupImage{className, "editGroupImage"};
  static constexpr OperationName editGroupData{className, "editGroupData"};
  static constexpr OperationName getConcern{className, "getConcern"};
  static constexpr OperationName addConcern{className, "addConcern"};
  static constexpr OperationName addGroupMember{className, "addGroupMember"};
  static constexpr OperationName getGroupMember{className, "getGroupMember"};
  static constexpr OperationName setRole{className, "setRole"};
  static constexpr OperationName delMember{className, "delMember"};
  static constexpr OperationName setPrompt{className, "setPrompt"};
  static constexpr OperationName delGroup{className, "delGroup"};
  static constexpr OperationName addUserContact{className, "addUserContact"};
  static constexpr OperationName getWechatInfo{className, "getWechatInfo"};
  static constexpr OperationName addDynamicreply{className, "addDynamicreply"};
  static constexpr OperationName addDynamicgood{className, "addDynamicgood"};
  static constexpr OperationName delConcern{className, "delConcern"};
  static constexpr OperationName getUserGroup{className, "getUserGroup"};
  static constexpr OperationName addAuditGroup{className, "addAuditGroup"};
  static constexpr OperationName addOtherAuditGroup{className, "addOtherAuditGroup"};
  static constexpr OperationName getGroupByUid{className, "getGroupByUid"};
  static constexpr OperationName getUserGroupItemByHx{className, "getUserGroupItemByHx"};
  static constexpr OperationName delUserdynamic{className, "delUserdynamic"};
};

}  // namespace qzv
