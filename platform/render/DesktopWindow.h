// The phone screen as a desktop window (SDL2, loaded by open()): it shows
// the Window's view tree drawn at 2x and turns the mouse and keyboard into
// the phone's input.
// A mouse press and release are a touch going down and up, a drag moves the
// touch (pans and swipes), the wheel scrolls the scroll view (or scrolling
// text view) under the pointer, typed text goes to the first responder
// (backspace and return too). It draws only when the view tree changed, a
// picture arrived or a spinner turns; closing the window runs `onClose`
// (which quits the loop).
// Until open() succeeds (or when it is never called: --headless) the frames
// are drawn into memory only.
//
// Once open, the window reports the application's life to the installed
// AppShell: losing the focus resigns active, regaining it becomes active,
// minimising enters the background and restoring the foreground. An
// address handed to the system browser sends the application to the
// background; it comes back when the window regains the focus (or takes a
// touch or a key, which only a window in front gets).
//
// Driven by the main loop through its idle hook (attach()). Owned by main.
// Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Observation.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace qzv {

class AppShell;
class Application;
class SdlLibrary;
class Window;

class DesktopWindow {
 public:
  // What the application is told of a change of the window.
  enum class ShellStep { none, resignActive, enterBackground, enterForeground, becomeActive };
  // The step for an SDL window event (an SDL_WINDOWEVENT_* code).
  static ShellStep shellStepFor(std::uint8_t windowEvent);
  // Tells `shell` the step.
  static void apply(ShellStep step, AppShell& shell);

  DesktopWindow(Application& app, Window& window);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window titled `title`; false with the reason in `error` when
  // there is no display.
  bool open(const std::string& title, std::string& error);
  // Runs `onClose` when the person closes the window.
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  // Makes the loop pump this window after each of its turns.
  void attach();

  // Handles waiting input, draws a frame when something changed, and returns
  // how long the loop may wait before the next pump.
  Duration pump();
  // Frames drawn so far that differed from the one before.
  int framesShown() const { return framesShown_; }

 private:
  void handle(const SDL_Event& event);
  void present();
  Point toPoints(int x, int y) const;
  void scrollAt(Point location, double lines);
  void tellShell(ShellStep step);

  Application& app_;
  Window& window_;
  ViewRenderer renderer_;
  std::unique_ptr<ScreenCanvas> canvas_;
  const SdlLibrary* sdl_ = nullptr;  // loaded by open()
  SDL_Window* sdlWindow_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::function<void()> onClose_;
  bool mouseDown_ = false;
  bool needsDraw_ = true;
  std::uint64_t lastScene_ = 0;
  std::uint64_t lastPixels_ = 0;
  int lastSpinnerStep_ = -1;
  TimePoint lastDraw_{};
  int framesShown_ = 0;
  Observation handOvers_;
};

}  // namespace qzv
