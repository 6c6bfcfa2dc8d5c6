// A client with the application shell's delegate, for screen tests of the
// shell: the window, every phone service as a test double, a scriptable
// ImClient, the fake server, and readers of what the shell shows (the
// router's front route, the tab bar, the alert up, the presented stack).
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/im/ImMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbar_iPhone.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

// What one post of a watched notification carried.
struct SeenPost {
  std::string name;
  bool hasObject = false;
  bool objectIsTrue = false;
  Json userInfo;
};

class ShellFixture : public ServerScreenTest {
 protected:
  ShellFixture();

  AppBoard_iPhone& root() { return AppBoard_iPhone::sharedInstance(app()); }
  MainTabbar_iPhone& tabbar() { return MainTabbar_iPhone::sharedInstance(app()); }

  // Overlays one build setting before launch (the test settings are fixed
  // once the client exists; the shell reads them when it needs them).
  void overrideSetting(const std::string& key, Json value);
  // Launches the delegate and lets what the launch started run.
  void launch();
  // Launches as a later run of a signed-in member: past the first-run pages,
  // "loginStatus" written as a sign-in writes it, the market tab on screen.
  void launchSignedIn();

  // The route the root board shows, or "" before any.
  std::string frontRoute() { return root().router().frontRoute(); }
  // The top board of the stack the root board presents, or null.
  ViewController* presentedTop();
  // The alert up in the window, or null.
  AlertDialog* alert();

  // Records every later post of `names`.
  void watch(const std::vector<std::string>& names);
  std::vector<SeenPost> posts(const std::string& name) const;

  // A message from `sender` in the conversation `conversation` with one body.
  static ImMessage message(const std::string& sender, const ImConversationId& conversation, ImMessageBody body,
                           Json ext = nullptr);

  FakeDeviceServices devices{screen.app()};
  ScriptedImClient& im;
  std::unique_ptr<AppDelegate> delegate;

 private:
  std::vector<SeenPost> posts_;
  std::vector<Observation> watching_;
};

}  // namespace qzv::test
