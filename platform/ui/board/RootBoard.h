// What a board may ask of the root board of the window: the tab bar slid in
// or out, the sign-in route, the modal sign-in, the new-message ring. The shell's root board
// implements it and registers itself with the Application when it is made;
// boards reach it through RootBoard::of(app), which is null while no root
// board exists (a board opened on its own in a test).
//
// The Application keeps only a weak reference: the root board's owner ends
// it. Main-loop thread only.
#pragma once

#include <memory>

namespace qzv {

class Application;

class RootBoard {
 public:
  virtual ~RootBoard() = default;

  // Slides the tab bar up to the foot of the screen, unhiding it.
  virtual void showTabbar() = 0;
  // Slides the tab bar below the screen without hiding it.
  virtual void hideTabbar() = 0;
  // Hides the tab bar and opens the sign-in route (the market tab while
  // nobody is signed in).
  virtual void showLoginView() = 0;
  // Presents a new stack on a new sign-in board, unless one is presented.
  virtual void showLogin() = 0;
  // Dismisses the stack the root board presents, if any.
  virtual void hideRegister() = 0;
  // The new-message sound and/or vibration under the root board's limit:
  // whatever rang in the last few seconds, this rings nothing.
  virtual void ringForNewMessage(bool sound, bool vibrate) = 0;

  // The root board of `app`, or nullptr when there is none (or it is gone).
  static RootBoard* of(Application& app);
  // Makes `root` the root board of `app`, replacing an earlier one.
  static void install(Application& app, std::weak_ptr<RootBoard> root);
};

}  // namespace qzv
