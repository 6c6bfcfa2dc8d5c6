// The root board of the window (the RootBoard of its Application). It maps the route names to the boards of the
// five tabs, the first-run pages and the sign-in board, hosts the router's
// view with the 49-point tab bar above it, slides the tab bar in and out for
// the boards, presents and dismisses the modal sign-in stack, and switches
// the client between the signed-in and the signed-out state on
// "loginStateChange". Its RootImDelegate, registered with the ImClient,
// handles new instant messages, friend requests and a sign-in of the
// account on another device.
//
// One per Application (sharedInstance), made at launch and kept for the
// whole run. Main-loop thread only.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardRouter.h"
#include "platform/ui/board/RootBoard.h"

#include <memory>

namespace qzv {

class ImClient;
class MainTabbar_iPhone;
class RootImDelegate;

class AppBoard_iPhone : public Board, public RootBoard {
 public:
  static constexpr std::string_view declaredClass = "AppBoard_iPhone";
  explicit AppBoard_iPhone(Application& app);
  ~AppBoard_iPhone() override;

  // The one root board of `app`, made on first use.
  static AppBoard_iPhone& sharedInstance(Application& app);
  static std::shared_ptr<AppBoard_iPhone> sharedPointer(Application& app);

  // RootBoard: the tab bar, the route "login", the modal sign-in stack and
  // the new-message ring (the instant-messaging delegate's).
  void showTabbar() override;
  void hideTabbar() override;
  void showLoginView() override;
  void showLogin() override;
  void hideRegister() override;
  void ringForNewMessage(bool sound, bool vibrate) override;
  // The observer of "loginStateChange": signed in only for the object YES
  // while the ImClient's automatic sign-in is on.
  void loginStateChange(const Notification& notification);

  BoardRouter& router() { return *router_; }
  MainTabbar_iPhone& tabbar() { return *tabbar_; }
  // Where the tab bar is heading: the view's height - 49, or its height.
  Points tabbarTop() const { return tabbarTop_; }

 protected:
  void willAppear() override;
  void unload() override;

 private:
  void createViews() override;
  void layoutViews() override;
  void slideTabbar();
  void openMarketTab();
  void signedIn();
  void signedOut();
  ImClient* imClient() const;

  std::shared_ptr<BoardRouter> router_;
  std::shared_ptr<MainTabbar_iPhone> tabbar_;
  std::shared_ptr<RootImDelegate> imDelegate_;
  Points tabbarTop_ = 0;
};

}  // namespace qzv
