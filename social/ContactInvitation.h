// The address-book and WeChat invitations of the social pages that offer
// them (a group's invitation page, the add-friends page). Address book: the
// picked contact's numbers without spaces, "-" and parentheses; with at
// least one, "推荐给此朋友！" asks whether to invite the first (the server
// sends the SMS; "发送成功！" when it did), else "号码为空请重新选择！".
// WeChat: the server's invitation text posted to a WeChat friend with the
// member's own first photo, fetched without blocking the page. The owning
// board registers its replies and hands them on (sent, wechatArrived).
//
// Owned by its board, which it must not outlive. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ApiReply;
class Board;
class FindModel;

class ContactInvitation : public AlertDialogDelegate {
 public:
  static constexpr int recommendTag = 1;
  static constexpr int emptyTag = 2;
  static constexpr const char* sentText = "发送成功！";

  explicit ContactInvitation(Board& board);
  ContactInvitation(const ContactInvitation&) = delete;
  ContactInvitation& operator=(const ContactInvitation&) = delete;

  // A number as the address book writes it, without its "-".
  static std::string cleanNumber(const std::string& written);
  // The numbers of the contact picked last.
  const std::vector<std::string>& phoneArray() const { return phoneArray_; }

  // Presents the contact picker.
  void pickContact();
  // Asks the server for the WeChat invitation text.
  void wechat();
  // The board's accepted replies of the invitation and of the WeChat text.
  void sent(const ApiReply& reply);
  void wechatArrived(const ApiReply& reply);

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 private:
  void post(const std::string& text, const std::optional<std::string>& avatarBytes);

  Board& board_;
  FindModel& findModel_;
  std::vector<std::string> phoneArray_;
};

}  // namespace qzv
