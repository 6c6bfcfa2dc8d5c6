// The page of one member group: its photo strip, number, fee, first six
// member avatars, owner, description and date, with a bottom bar whose
// actions follow the viewer's role (settings for members and the owner,
// joining for others, neither for a group whose status is 4). Opened through
// OpenGroupDetail with a summary holding "group_id" (or, from a group chat
// of the messages tab, only "hx_group_id") and "group_name".
//
// It fetches the group when it has appeared while the shared FindModel is
// not loaded, and takes every accepted group record for its own group,
// whoever asked (an editor's re-fetch); tips only for its own requests.
// Joining: a paid group asks to pay the fee, compares the wallet balance in
// exact cents (strictly greater joins at once, otherwise the join payment
// page opens); a free group files an application (group_app 1) or joins.
// Any member addition to its group, also one the fee payment sent, makes it
// fetch the group again.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class ListView;
class PocketModel;

class UserGroupDetailBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "UserGroupDetailBoard_iPhone";
  static constexpr std::string_view notFoundText = "青禾群号不存在！";
  static constexpr std::string_view appliedText = "请求发送成功！";
  static constexpr std::string_view joinedText = "添加成功！";

  // `groupDetail`: any summary with "group_id" or "hx_group_id" and "group_name".
  UserGroupDetailBoard_iPhone(Application& app, Json groupDetail);

  // "message" when opened from the group's chat: sending a message returns to it.
  void setIsMessagePush(std::string value) { isMessagePush_ = std::move(value); }

  // The summary the page was opened with.
  const Json& groupDetail() const { return groupDetail_; }
  const Json& userGroup() const { return userGroup_; }
  // The viewer's role from the last record (0 before one was taken).
  int role() const { return role_; }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;
  void deleteViews() override;
  void rightTouched() override;

 private:
  // The record belongs to this page's group.
  bool isOwnGroup(const Json& record) const;
  void takeRecord(const ApiReply& reply);
  void showRecord();
  void hideBar();
  void reloadList();
  void fetch();

  void join(ViewSignal& signal);
  void sendMessage(ViewSignal& signal);
  void openSettings(ViewSignal& signal);
  void showPhoto(ViewSignal& signal);
  void openOwner(ViewSignal& signal);
  void walletRead(const ApiReply& reply);
  void memberAdded(const ApiReply& reply);
  void addMember();

  Json groupDetail_;
  Json userGroup_;
  int role_ = 0;
  bool isMe_ = false;
  std::string isMessagePush_;
  FindModel* findModel_ = nullptr;
  PocketModel* wallet_ = nullptr;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
