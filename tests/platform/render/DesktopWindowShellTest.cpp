/*
 * Checks that SDL window events, the system browser's hand-over and touches move the application
 * between active, inactive and background. A test pushes an SDL event, desktop.pump() hands it to
 * the window, the window steps the shell, and JournalShell writes down each hook it hears. Tests
 * compare both the resulting state and the order of the hooks. The fixture brings the shell to
 * active and empties the journal first, so a test sees just what it caused.
 */
#include "platform/device/SpawnSystemBrowser.h"
#include "platform/render/DesktopWindow.h"
#include "platform/ui/window/AppShell.h"
#include "tests/support/ui/ScreenHarness.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qzv {
namespace {

using Step = DesktopWindow::ShellStep;

// A board without handlers of its own, opened so that the window has something in it; the test
// picks the class name.
class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className) : Board(app) {
    declareClass(std::move(className));
    setTemplateOptional();
  }
};

// An application that notes the life events its delegate hears.
class JournalShell : public AppShell {
 public:
  explicit JournalShell(Application& app) : AppShell(app) {
    // The shared_ptr is built with an empty owner, so it points at this object but never deletes
    // it. The application therefore keeps a plain pointer, and the destructor must take it out
    // again before the object is gone.
    app.install<AppShell>(std::shared_ptr<AppShell>(std::shared_ptr<AppShell>(), this));
  }
  ~JournalShell() override { app().remove<AppShell>(); }
  std::vector<std::string> heard;

 protected:
  void applicationWillResignActive() override { heard.push_back("resign"); }
  void applicationDidEnterBackground() override { heard.push_back("background"); }
  void applicationWillEnterForeground() override { heard.push_back("foreground"); }
  void applicationDidBecomeActive() override { heard.push_back("active"); }
};

// The last four events must map to none: redrawing, moving, resizing or pointing at the window
// says nothing about whether the application is in front.
TEST(DesktopWindowShellStepsTest, FocusAndMinimisingMapToTheApplicationsLife) {
  struct Case {
    SDL_WindowEventID event;
    Step step;
  } cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, Step::resignActive},     {SDL_WINDOWEVENT_FOCUS_GAINED, Step::becomeActive},
      {SDL_WINDOWEVENT_MINIMIZED, Step::enterBackground},   {SDL_WINDOWEVENT_RESTORED, Step::enterForeground},
      {SDL_WINDOWEVENT_EXPOSED, Step::none},                {SDL_WINDOWEVENT_MOVED, Step::none},
      {SDL_WINDOWEVENT_SIZE_CHANGED, Step::none},           {SDL_WINDOWEVENT_ENTER, Step::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopWindow::shellStepFor(c.event), c.step) << int(c.event);
  }
}

TEST(DesktopWindowShellStepsTest, WithoutAnOpenWindowTheBrowserLeavesTheApplicationInFront) {
  test::ScreenHarness screen;
  screen.open<ProbeBoard>("Empty_iPhone");
  JournalShell shell(screen.app());
  shell.launch();
  // This window is never opened, so the hand-over notification posted next must leave the shell
  // active and the journal empty.
  DesktopWindow headless(screen.app(), screen.window());
  screen.app().notifications().post(SpawnSystemBrowser::didHandOverNotification);
  EXPECT_EQ(shell.state(), AppShell::State::active);
  EXPECT_TRUE(shell.heard.empty());
}

// The desktop window on SDL's offscreen video driver, reporting to a launched shell.
class DesktopWindowShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts its video and makes a renderer, so they are set
    // before open().
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No OpenGL: the system driver, unloaded before the sanitizer's leak check, would report its caches.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    screen.open<ProbeBoard>("Empty_iPhone");
    shell.launch();
    std::string error;
    if (!desktop.open("qzv test", error)) GTEST_SKIP() << "SDL cannot open an offscreen window: " << error;
    // DesktopWindow is not asked for its SDL window here. SDL numbers windows upwards from 1, so
    // trying the low ids finds it.
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_TRUE(sdlWindow);
    desktop.pump();
    // The shell needs a focus event to be surely active. The journal is cleared afterwards so that
    // these opening steps do not show up in a test's list.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(shell.state(), AppShell::State::active);
    shell.heard.clear();
  }

  // Sends one window event and handles it at once, so the caller can check the shell on the next
  // line. The id must be that of the open window, as SDL events name their window by it.
  void windowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(sdlWindow);
    event.window.event = what;
    SDL_PushEvent(&event);
    desktop.pump();
  }

  // Members are built in this order and destroyed in reverse: the shell and the window refer to
  // the application in screen, so screen comes first and goes last.
  test::ScreenHarness screen;
  JournalShell shell{screen.app()};
  DesktopWindow desktop{screen.app(), screen.window()};
  SDL_Window* sdlWindow = nullptr;
};

TEST_F(DesktopWindowShellTest, LosingAndRegainingTheFocusOrMinimisingAndRestoringReachTheDelegate) {
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(shell.state(), AppShell::State::inactive);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(shell.state(), AppShell::State::active);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(shell.state(), AppShell::State::background);
  // Restoring only reaches inactive; the focus event after it makes the application active.
  // Minimising from active is heard as two hooks, "resign" and then "background".
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(shell.state(), AppShell::State::inactive);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(shell.state(), AppShell::State::active);
  EXPECT_EQ(shell.heard, (std::vector<std::string>{"resign", "active", "resign", "background", "foreground",
                                                   "active"}));
}

TEST_F(DesktopWindowShellTest, OpeningTheSystemBrowserSendsTheApplicationAwayUntilTheWindowIsInFrontAgain) {
  // /bin/true exits at once with success, so the hand-over counts as done and no browser starts.
  SpawnSystemBrowser browser(screen.app(), "/bin/true");
  ASSERT_TRUE(browser.openUrl("http://127.0.0.1:8080/tracking.html?type=sf&postid=1"));
  // The hand-over is reported through the event loop and not from within openUrl, so the loop has
  // to run, for ten seconds at most.
  ASSERT_TRUE(screen.app().loop().runUntil([&] { return shell.state() == AppShell::State::background; },
                                           seconds(10)));
  EXPECT_EQ(shell.heard, (std::vector<std::string>{"resign", "background"}));
  // The application is already in the background, so this must neither change the state nor add a
  // second "resign".
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the browser's window takes the focus
  EXPECT_EQ(shell.state(), AppShell::State::background);
  // No restore event comes here, so gaining the focus alone must run both steps, "foreground" and
  // then "active".
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(shell.state(), AppShell::State::active);
  EXPECT_EQ(shell.heard, (std::vector<std::string>{"resign", "background", "foreground", "active"}));

  // A refused address leaves the application where it is.
  EXPECT_FALSE(browser.openUrl("javascript:alert(1)"));
  // Lets work still queued in the loop run first; otherwise a late hand-over would go unnoticed by
  // the check below.
  screen.app().loop().runUntilIdle();
  EXPECT_EQ(shell.state(), AppShell::State::active);
}

TEST_F(DesktopWindowShellTest, ATouchInTheWindowBringsTheApplicationBackWhenNoFocusChangeCame) {
  // Posting the notification directly stands for the browser's hand-over. No focus event follows,
  // so only the mouse press can bring the shell back.
  screen.app().notifications().post(SpawnSystemBrowser::didHandOverNotification);
  ASSERT_EQ(shell.state(), AppShell::State::background);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(sdlWindow);
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10, press.button.y = 10;
  SDL_PushEvent(&press);
  desktop.pump();
  EXPECT_EQ(shell.state(), AppShell::State::active);
}

}  // namespace
}  // namespace qzv
