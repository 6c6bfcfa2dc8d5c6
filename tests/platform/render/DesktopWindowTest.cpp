/*
 * Drives a real DesktopWindow with made-up SDL events and checks what reaches the views: taps,
 * typed text, drags, wheel turns and the close request. Input goes into SDL's queue and has no
 * effect until desktop.pump() takes it out, which also shows a new frame if the screen changed.
 * Points are given in phone coordinates and turned into window pixels, so the tests hold for any
 * window size. The harness clock is moved by hand with screen.advance().
 */
#include "platform/render/DesktopWindow.h"
#include "generated/BuildPaths.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "tests/support/ui/ScreenHarness.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qzv {
namespace {

// Adds nothing to its template, so the views the tests find by id come from the template of the
// given class name.
class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className) : Board(app) { declareClass(std::move(className)); }
};

// The desktop window on SDL's offscreen video driver: no display is needed,
// and the input is SDL events pushed as a mouse and keyboard would.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No OpenGL: the system driver, unloaded before the sanitizer's leak check, would report its caches.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    // The board is opened and its transition run out before the window opens, so the first frame
    // shows a screen at rest.
    screen.open<ProbeBoard>("RenderFormProbe_iPhone");
    screen.advance(1);
    std::string error;
    if (!desktop.open("qzv test", error)) GTEST_SKIP() << "SDL cannot open an offscreen window: " << error;
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_TRUE(sdlWindow);
    // Shows the first frame. The drawing test counts on this being the only one when it starts.
    desktop.pump();
  }

  // Window pixels of a point on the phone screen.
  SDL_Point pixelsOf(Point point) {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    // The phone screen is 320 x 568 points. In a window of 640 x 1136 the point (10, 20) becomes
    // pixel (20, 40); fractions are cut off.
    return SDL_Point{static_cast<int>(point.x * width / 320), static_cast<int>(point.y * height / 568)};
  }
  // Only queues the event. The caller pumps, so several moves can be handled in one go as part of
  // the same gesture.
  void mouse(Uint32 type, Point at) {
    SDL_Point pixel = pixelsOf(at);
    // Keeps SDL's own pointer position in step with the position written into the event.
    SDL_WarpMouseInWindow(sdlWindow, pixel.x, pixel.y);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = SDL_GetWindowID(sdlWindow);
      event.motion.x = pixel.x, event.motion.y = pixel.y;
    } else {
      event.button.windowID = SDL_GetWindowID(sdlWindow);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = pixel.x, event.button.y = pixel.y;
    }
    SDL_PushEvent(&event);
  }
  void click(Point at) {
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    desktop.pump();
  }
  void push(SDL_Event event) {
    SDL_PushEvent(&event);
    desktop.pump();
  }

  test::ScreenHarness screen{{std::filesystem::path(QZV_SOURCE_DIR) / "tests/platform/render/templates"}};
  DesktopWindow desktop{screen.app(), screen.window()};
  SDL_Window* sdlWindow = nullptr;
};

TEST_F(DesktopWindowTest, DrawsOnlyWhenTheScreenChanged) {
  int shown = desktop.framesShown();
  EXPECT_EQ(shown, 1);
  // With nothing changed on the screen, further pumps must not show another frame; the changed
  // label then costs exactly one.
  desktop.pump();
  desktop.pump();
  EXPECT_EQ(desktop.framesShown(), shown);
  screen.find("#agreement")->setText("新的文字");
  desktop.pump();
  EXPECT_EQ(desktop.framesShown(), shown + 1);
}

TEST_F(DesktopWindowTest, AClickIsATapAndTheKeyboardTypesIntoTheField) {
  // The tap has to make the field first responder, since the key events below name no field and go
  // to whichever one holds the focus.
  click(screen.frame("#mobile").center());
  ASSERT_EQ(screen.window().firstResponder(), screen.find("#mobile"));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "1380", sizeof text.text.text);
  push(text);
  SDL_Event backspace{};
  backspace.type = SDL_KEYDOWN;
  backspace.key.keysym.sym = SDLK_BACKSPACE;
  // Backspace takes the last digit off "1380", which leaves "138".
  push(backspace);
  EXPECT_EQ(screen.text("#mobile"), "138");
}

TEST_F(DesktopWindowTest, ADragPansAndTheWheelScrolls) {
  screen.open<ProbeBoard>("RenderAlertProbe_iPhone");
  screen.advance(1);
  auto* wheel = dynamic_cast<ScrollView*>(screen.find("#wheel"));
  ASSERT_TRUE(wheel);
  Point middle = screen.frame("#wheel").center();
  mouse(SDL_MOUSEBUTTONDOWN, middle);
  // Five moves of 10 points each carry the pointer 50 points up, and dragging up makes the content
  // offset grow.
  for (int step = 1; step <= 5; ++step) mouse(SDL_MOUSEMOTION, Point{middle.x, middle.y - step * 10});
  desktop.pump();
  EXPECT_GT(wheel->contentOffset().y, 0);
  mouse(SDL_MOUSEBUTTONUP, Point{middle.x, middle.y - 50});
  desktop.pump();
  screen.advance(1);
  // The release and the advanced second let the drag finish; the offset then goes back to zero so
  // that the wheel step is measured from there.
  wheel->setContentOffset(Point{});

  // The wheel event below is given no position, so the pointer must already be over the view that
  // should scroll.
  SDL_WarpMouseInWindow(sdlWindow, pixelsOf(middle).x, pixelsOf(middle).y);
  SDL_PumpEvents();
  SDL_Event scroll{};
  scroll.type = SDL_MOUSEWHEEL;
  scroll.wheel.windowID = SDL_GetWindowID(sdlWindow);
  // One notch towards the user is -1 and scrolls the content down by 40 points. SDL also has a
  // field for fractional turns, so both are filled with the same value.
  scroll.wheel.y = -1;
  scroll.wheel.preciseY = -1;
  push(scroll);
  EXPECT_DOUBLE_EQ(wheel->contentOffset().y, 40);
}

TEST_F(DesktopWindowTest, ClosingTheWindowRunsTheCloseHandler) {
  bool closed = false;
  desktop.setOnClose([&] { closed = true; });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace qzv
