/*
 * Follows an application shell through launch, background, foreground and termination, recording
 * hooks, board signals and notifications in one shared journal. Because all of them append to the
 * same list, comparing it once checks the order across the three sources. The probe shell installs
 * a probe board as root while loading, so the board's own signals appear in the launch sequence.
 */
#include "platform/ui/window/AppShell.h"
#include "platform/ui/window/Window.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ProbeShell : public AppShell {
 public:
  ProbeShell(Application& app, Journal journal) : AppShell(app), journal_(std::move(journal)) {}

 protected:
  void load() override {
    // Notes the window's visibility at load time, which shows that the root board is installed
    // before anything is on screen.
    journal_->push_back(window().isVisible() ? "load:visible" : "load:hidden");
    window().setRootViewController(Board::make<ProbeBoard>(app(), "Probe_iPhone", journal_, "root"));
  }
  void unload() override { journal_->push_back("unload"); }
  void applicationDidEnterBackground() override { journal_->push_back("background"); }
  void applicationWillEnterForeground() override { journal_->push_back("foreground"); }
  void applicationDidBecomeActive() override { journal_->push_back("active"); }
  bool applicationOpenUrl(const std::string& url, const std::string&) override { return url.starts_with("qzv://"); }

 private:
  Journal journal_;
};

TEST(AppShellTest, LaunchLoadsBeforeShowingThenPostsLaunched) {
  TestApp app;
  Journal journal = makeJournal();
  const void* launchedWith = nullptr;
  Observation launched = app->notifications().observe(AppShell::didFinishLaunchingNotification, [&](const Notification& n) {
    journal->push_back("launched");
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact, so the notification must carry an AppShell*; a pointer to the derived type would
    // leave launchedWith null.
    if (auto* shell = std::any_cast<AppShell*>(&n.object)) launchedWith = *shell;
  });
  ProbeShell shell(app.app(), journal);
  shell.launch();
  // The root's views are created, laid out and filled before it appears, and observers hear of the
  // launch only after DID_APPEAR.
  EXPECT_EQ(*journal, (std::vector<std::string>{"load:hidden", "root:CREATE_VIEWS", "root:LAYOUT_VIEWS",
                                                "root:LOAD_DATAS", "root:WILL_APPEAR", "root:DID_APPEAR", "launched"}));
  EXPECT_EQ(launchedWith, &shell);
  EXPECT_EQ(shell.state(), AppShell::State::active);
}

TEST(AppShellTest, LifeEventsReachTheDelegateAndObserversInOrder) {
  TestApp app;
  Journal journal = makeJournal();
  std::vector<Observation> watching;
  for (const char* name : {AppShell::willResignActiveNotification, AppShell::didEnterBackgroundNotification,
                           AppShell::willEnterForegroundNotification, AppShell::didBecomeActiveNotification,
                           AppShell::willTerminateNotification})
    watching.push_back(
        app->notifications().observe(name, [&journal](const Notification& n) { journal->push_back(n.name); }));
  ProbeShell shell(app.app(), journal);
  shell.launch();
  // Drops the launch entries so that the comparison below covers only the later events.
  journal->clear();
  shell.enterBackground();
  EXPECT_EQ(shell.state(), AppShell::State::background);
  shell.becomeActive();
  shell.terminate();
  // For entering the background, returning to the foreground and becoming active, the shell's own
  // hook runs before observers are told. Termination goes the other way: observers get
  // willTerminate first and unload comes last, so they can still use what load set up.
  EXPECT_EQ(*journal, (std::vector<std::string>{
                          "qzv.application.willResignActive", "background", "qzv.application.didEnterBackground",
                          "foreground", "qzv.application.willEnterForeground", "active",
                          "qzv.application.didBecomeActive", "qzv.application.willTerminate", "unload"}));
  // The shell hands back the hook's verdict, which here accepts only addresses with the qzv
  // scheme.
  EXPECT_TRUE(shell.openUrl("qzv://safepay?x=1", "com.pay"));
  EXPECT_FALSE(shell.openUrl("http://elsewhere", "browser"));
}

}  // namespace
}  // namespace qzv::test
