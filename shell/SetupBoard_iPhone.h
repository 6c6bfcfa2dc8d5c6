// The settings page of the signed-in member, pushed by the "me" tab: rows
// for the e-mail binding, the password change, the blacklist, the
// notification settings, the about page, clearing the image caches and
// signing out. Signing out (after the "退出登录" alert) clears the loaded
// flags of the shared models, signs the ImClient out without unbinding push,
// posts "loginStateChange" with no object (the root board shows the sign-in
// stack), clears the current member and pops the page; "loginStatus" stays.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

namespace qzv {

class SetupBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "SetupBoard_iPhone";
  explicit SetupBoard_iPhone(Application& app);

  // The member record read at the last appearance, and whether it carries
  // an e-mail address (kept once found for the board's life).
  const Json& user() const { return user_; }
  bool isEmail() const { return isEmail_; }

  // "确定" (index 0) of the sign-out alert signs out; "取消" does nothing.
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void createViews() override;

 private:
  void willAppear() override;
  void clearCache();
  void askToSignOut();
  void signOut();
  void push(std::shared_ptr<ViewController> board);

  Json user_ = Json::object();
  bool isEmail_ = false;
};

}  // namespace qzv
