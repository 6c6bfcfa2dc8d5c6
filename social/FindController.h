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
  static constexpr ServerOperation getSearch{className, "getSearch", ApiVerb::get, "qzv.usergroup.item.search"};
  static constexpr ServerOperation addGroup{className, "addGroup", ApiVerb::post, "qzv.usergroup.item.add"};
  static constexpr ServerOperation getUserGroupMax{className, "getUserGroupMax", ApiVerb::get, "qzv.usergroup.max.get"};
  static constexpr ServerOperation getUserGroupItem{className, "getUserGroupItem", ApiVerb::get, "qzv.usergroup.item.get"};
  static constexpr ServerOperation changeGroupImage{className, "changeGroupImage", ApiVerb::post, "qzv.group.img.change"};
  static constexpr ServerOperation deleteGroupImage{className, "deleteGroupImage", ApiVerb::post, "qzv.group.img.del"};
  static constexpr ServerOperation addGroupImage{className, "addGroupImage", ApiVerb::post, "qzv.group.img.add"};
  static constexpr ServerOperation editGroupImage{className, "editGroupImage", ApiVerb::post, "qzv.group.img.edit"};
  static constexpr ServerOperation editGroupData{className, "editGroupData", ApiVerb::post, "qzv.usergroup.item.edit"};
  static constexpr ServerOperation getConcern{className, "getConcern", ApiVerb::get, "qzv.user.concern.get"};
  static constexpr ServerOperation addConcern{className, "addConcern", ApiVerb::post, "qzv.user.concern.add"};
  static constexpr ServerOperation addGroupMember{className, "addGroupMember", ApiVerb::post, "qzv.group.member.add"};
  static constexpr ServerOperation getGroupMember{className, "getGroupMember", ApiVerb::get, "qzv.group.member.get"};
  static constexpr ServerOperation setRole{className, "setRole", ApiVerb::post, "qzv.groupmember.role.set"};
  static constexpr ServerOperation delMember{className, "delMember", ApiVerb::post, "qzv.group.member.del"};
  static constexpr ServerOperation setPrompt{className, "setPrompt", ApiVerb::post, "qzv.groupmember.prompt.set"};
  static constexpr ServerOperation delGroup{className, "delGroup", ApiVerb::post, "qzv.usergroup.item.del"};
  static constexpr ServerOperation addUserContact{className, "addUserContact", ApiVerb::post, "qzv.user.contact.invite"};
  static constexpr ServerOperation getWechatInfo{className, "getWechatInfo", ApiVerb::get, "qzv.user.wechat.invite"};
  static constexpr ServerOperation addDynamicreply{className, "addDynamicreply", ApiVerb::post, "qzv.dynamicreply.item.add"};
  static constexpr ServerOperation addDynamicgood{className, "addDynamicgood", ApiVerb::post, "qzv.dynamicreply.item.add"};
  static constexpr ServerOperation delConcern{className, "delConcern", ApiVerb::post, "qzv.user.concern.del"};
  static constexpr ServerOperation getUserGroup{className, "getUserGroup", ApiVerb::get, "qzv.user.group.get"};
  static constexpr ServerOperation addAuditGroup{className, "addAuditGroup", ApiVerb::post, "qzv.audit.group.add"};
  static constexpr ServerOperation addOtherAuditGroup{className, "addOtherAuditGroup", ApiVerb::post, "qzv.audit.group.add"};
  static constexpr ServerOperation getGroupByUid{className, "getGroupByUid", ApiVerb::get, "qzv.user.group.get"};
  static constexpr ServerOperation getUserGroupItemByHx{className, "getUserGroupItemByHx", ApiVerb::get, "qzv.usergroup.item.get"};
  static constexpr ServerOperation delUserdynamic{className, "delUserdynamic", ApiVerb::post, "qzv.userdynamic.item.del"};
};

}  // namespace qzv
