// The root board of the window. It maps the route names to the boards of the
// five tabs, the first-run pages and the sign-in board, hosts the router's
// view with the 49-point tab bar above it, slides the tab bar in and out for
// the boards, presents and dismisses the modal sign-in stack, and switches
// the client between the signed-in and the signed-out state on
// "loginStateChange". As an ImClient delegate it turns new instant messages
// into badge refreshes or local notifications, accepts friend requests at
// once and handles a sign-in of the account on another device.
//
// One per Application (sharedInstance), made at launch and kept for the
// whole run. Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardRouter.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <memory>
#include <optional>

namespace qzv {

class ImClient;
class MainTabbar_iPhone;

class AppBoard_iPhone : public Board, public ImClientDelegate, public AlertDialogDelegate {
 public:
  static constexpr Duration soundInterval = std::chrono::seconds(3);

  explicit AppBoard_iPhone(Application& app);
  ~AppBoard_iPhone() override;

  // The one root board of `app`, made on first use.
  static AppBoard_iPhone& sharedInstance(Application& app);
  static std::shared_ptr<AppBoard_iPhone> sharedPointer(Application& app);

  // Slides the tab bar up to the foot of the screen (unhiding it); the tab
  // boards call it as they are about to appear.
  void showTabbar();
  // Slides the tab bar below the screen without hiding it; boards pushed
  // above the tab boards call it as they are about to appear.
  void hideTabbar();
  // Hides the tab bar and opens the route "login" (the market tab, while
  // nobody is signed in).
  void showLoginView();
  // Presents a new stack on a new sign-in board, unless the root board
  // already presents a stack.
  void showLogin();
  // Dismisses the stack the root board presents, if any.
  void hideRegister();
  // The observer of "loginStateChange": signed in only for the object YES
  // while the ImClient's automatic sign-in is on.
  void loginStateChange(const Notification& notification);

  // Whether a message of the group may raise a notification: not when the
  // member ignores the group's pushes.
  bool needShowNotification(const ImGroupId& group) const;
  // Schedules the local notification of `message` for now.
  void showNotificationWithMessage(const ImMessage& message);
  // The new-message sound and vibration, at most once in soundInterval.
  void playSoundAndVibration() { ringForNewMessage(true, true); }
  // The sound and/or the vibration of a new message under the same limit:
  // whatever rang in the last soundInterval, this rings nothing.
  void ringForNewMessage(bool sound, bool vibrate);

  BoardRouter& router() { return *router_; }
  MainTabbar_iPhone& tabbar() { return *tabbar_; }
  // Where the tab bar is heading: the view's height - 49, or its height.
  Points tabbarTop() const { return tabbarTop_; }

  // ImClientDelegate.
  void didReceiveMessage(const ImMessagePtr& message) override;
  void didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) override;
  void didLoginFromOtherDevice() override;

  // The buttons of the other-device alert: 0 "退出" leaves (signed out, the
  // store cleared), 1 "重新登陆" signs in to the ImClient again.
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void unload() override;

 private:
  void createViews();
  void layoutViews();
  void slideTabbar();
  void openMarketTab();
  void signedIn();
  void signedOut();
  void otherDeviceSignedOut();
  ImClient* imClient() const;

  std::shared_ptr<BoardRouter> router_;
  std::shared_ptr<MainTabbar_iPhone> tabbar_;
  Points tabbarTop_ = 0;
  bool isShow_ = false;
  std::optional<TimePoint> lastPlaySoundDate_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
