/*
 * Joins a view tree to an SDL window through one function, pump(), which the loop calls when idle.
 * Each pump first hands waiting events to the Window and the AppShell, then lays the tree out and
 * compares its fingerprint with the last one. A change leads to a draw into the canvas, and only a
 * new pixel checksum leads to an upload to the texture and a present. The canvas exists from
 * construction, so pumping works without open(); the SDL handles stay null until then.
 */
#include "platform/render/DesktopWindow.h"

#include "platform/core/Application.h"
#include "platform/device/SpawnSystemBrowser.h"
#include "platform/render/ControlPainter.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/render/SdlLibrary.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/AppShell.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>

namespace qzv {
namespace {

// The points one wheel notch scrolls.
constexpr Points wheelStep = 40;
// How often the input is looked at while nothing else wakes the loop.
constexpr auto pollInterval = std::chrono::milliseconds(10);
// A frame is drawn this often at least, in case a change escaped the fingerprint;
// it is shown only when its pixels differ.
constexpr auto safetyRedraw = std::chrono::seconds(1);

}  // namespace

DesktopWindow::DesktopWindow(Application& app, Window& window)
    : app_(app),
      window_(window),
      renderer_(app),
      canvas_(std::make_unique<ScreenCanvas>(app.shared<Screen>().size(), app.shared<Screen>().scale())) {
  // A picture can arrive without changing the fingerprint, so the flag makes the next pump draw
  // regardless.
  renderer_.setOnImageArrival([this] { needsDraw_ = true; });
}

DesktopWindow::~DesktopWindow() {
  // The hook holds a raw pointer to this window, so it has to go before anything is torn down.
  app_.loop().setIdleHook(nullptr);
  // SDL objects are released in reverse order of creation: texture, renderer, window, then the
  // video subsystem.
  if (texture_) sdl_->SDL_DestroyTexture(texture_);
  if (sdlRenderer_) sdl_->SDL_DestroyRenderer(sdlRenderer_);
  if (sdlWindow_) {
    sdl_->SDL_DestroyWindow(sdlWindow_);
    sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool DesktopWindow::open(const std::string& title, std::string& error) {
  try {
    sdl_ = &SdlLibrary::get();
  } catch (const LibraryError& failure) {
    error = failure.what();
    return false;
  }
  if (sdl_->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdl_->SDL_GetError();
    sdl_ = nullptr;
    return false;
  }
  int pixelWidth = canvas_->pixelWidth(), pixelHeight = canvas_->pixelHeight();
  // Full size when the desktop has room for it, else half (one pixel a point).
  SDL_Rect usable{0, 0, pixelWidth, pixelHeight};
  sdl_->SDL_GetDisplayUsableBounds(0, &usable);
  // Only the height decides: a canvas 1334 pixels high opens at full size when at least 1374 are
  // usable, otherwise at 667.
  bool full = usable.h >= pixelHeight + 40;
  int width = full ? pixelWidth : pixelWidth / 2, height = full ? pixelHeight : pixelHeight / 2;
  sdlWindow_ = sdl_->SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
  if (!sdlWindow_) {
    error = sdl_->SDL_GetError();
    // The destructor quits the subsystem only when a window exists, so this path has to do it
    // here. Later failures leave their objects in the members for the destructor.
    sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL reads this hint when a texture is created, so it must be set before SDL_CreateTexture.
  sdl_->SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdlRenderer_ = sdl_->SDL_CreateRenderer(sdlWindow_, -1, 0);
  // When SDL's own choice of renderer fails, the software one is tried.
  if (!sdlRenderer_) sdlRenderer_ = sdl_->SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    error = sdl_->SDL_GetError();
    return false;
  }
  // Mouse positions arrive in the canvas's pixels whatever the window's size.
  sdl_->SDL_RenderSetLogicalSize(sdlRenderer_, pixelWidth, pixelHeight);
  texture_ = sdl_->SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelWidth,
                               pixelHeight);
  if (!texture_) {
    error = sdl_->SDL_GetError();
    return false;
  }
  sdl_->SDL_StartTextInput();
  // Observed only once the window is open, so a headless run is not sent to the background by a
  // hand-over.
  handOvers_ = app_.notifications().observe(SpawnSystemBrowser::didHandOverNotification,
                                            [this](const Notification&) { tellShell(ShellStep::enterBackground); });
  return true;
}

DesktopWindow::ShellStep DesktopWindow::shellStepFor(std::uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return ShellStep::resignActive;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return ShellStep::becomeActive;
    case SDL_WINDOWEVENT_MINIMIZED: return ShellStep::enterBackground;
    case SDL_WINDOWEVENT_RESTORED: return ShellStep::enterForeground;
    default: return ShellStep::none;
  }
}

void DesktopWindow::apply(ShellStep step, AppShell& shell) {
  switch (step) {
    case ShellStep::resignActive: shell.resignActive(); break;
    case ShellStep::enterBackground: shell.enterBackground(); break;
    case ShellStep::enterForeground: shell.enterForeground(); break;
    case ShellStep::becomeActive: shell.becomeActive(); break;
    case ShellStep::none: break;
  }
}

void DesktopWindow::tellShell(ShellStep step) {
  // With no AppShell installed the step is dropped.
  if (AppShell* shell = app_.find<AppShell>()) apply(step, *shell);
}

void DesktopWindow::attach() {
  app_.loop().setIdleHook([this] { return pump(); });
}

Point DesktopWindow::toPoints(int x, int y) const {
  // Event positions are canvas pixels: at scale 2, (300, 100) becomes the point (150, 50).
  return Point{x / canvas_->scale(), y / canvas_->scale()};
}

void DesktopWindow::scrollAt(Point location, double lines) {
  // Hit testing reads frames, so pending layout has to be applied first.
  window_.layoutIfNeeded();
  View* hit = window_.rootView().hitTest(location);
  // Climbs from the view under the pointer to the nearest ancestor that can scroll. A scroll view
  // with no room on either axis is passed over, so the one around it gets the wheel.
  for (View* view = hit; view; view = view->superview()) {
    auto* text = dynamic_cast<TextView*>(view);
    if (text && text->isScrollEnabled() && text->maximumContentOffset() > 0) {
      text->setContentOffset(text->contentOffset() - lines * wheelStep);
      return;
    }
    auto* scroll = dynamic_cast<ScrollView*>(view);
    if (!scroll || !scroll->isScrollEnabled()) continue;
    Point offset = scroll->contentOffset();
    Point lowest = scroll->minimumOffset(), highest = scroll->maximumOffset();
    // Vertical room wins; the wheel moves sideways only when there is none. With a range of 0 to
    // 300 and an offset of 20, one line up gives -20, which is clamped to 0.
    if (highest.y > lowest.y)
      offset.y = std::clamp(offset.y - lines * wheelStep, lowest.y, highest.y);
    else if (highest.x > lowest.x)
      offset.x = std::clamp(offset.x - lines * wheelStep, lowest.x, highest.x);
    else
      continue;
    scroll->setContentOffset(offset);
    return;
  }
}

void DesktopWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (onClose_) onClose_();
      break;
    case SDL_WINDOWEVENT:
      // The last texture is shown again; the view tree is not redrawn for this.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        present();
      tellShell(shellStepFor(event.window.event));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // The shell hears of the activation before the view tree gets the touch.
      tellShell(ShellStep::becomeActive);
      mouseDown_ = true;
      window_.touchDown(toPoints(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion counts as a touch only between a left press and its release.
      if (mouseDown_) window_.touchMove(toPoints(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      window_.touchUp(toPoints(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // SDL_GetMouseState answers in window coordinates, which the logical size does not affect,
      // so they are converted by hand before use.
      sdl_->SDL_GetMouseState(&x, &y);
      float logicalX = 0, logicalY = 0;
      sdl_->SDL_RenderWindowToLogical(sdlRenderer_, x, y, &logicalX, &logicalY);
      scrollAt(toPoints(static_cast<int>(logicalX), static_cast<int>(logicalY)), event.wheel.preciseY);
      break;
    }
    case SDL_TEXTINPUT:
      window_.typeText(event.text.text);
      break;
    case SDL_KEYDOWN:
      tellShell(ShellStep::becomeActive);
      if (event.key.keysym.sym == SDLK_BACKSPACE) window_.pressBackspace();
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) window_.pressReturn();
      break;
    default:
      break;
  }
}

Duration DesktopWindow::pump() {
  SDL_Event event;
  while (sdlWindow_ && sdl_->SDL_PollEvent(&event)) handle(event);
  window_.layoutIfNeeded();
  std::uint64_t scene = SceneFingerprint::of(window_.rootView());
  // The step is -1 while nothing animates, so a spinner starting or stopping also counts as a
  // change.
  int spinnerStep = renderer_.isAnimating() ? ControlPainter::spinnerStep(app_.now()) : -1;
  bool due = app_.now() - lastDraw_ >= safetyRedraw;
  if (needsDraw_ || scene != lastScene_ || spinnerStep != lastSpinnerStep_ || due) {
    // Cleared before drawing, so that a picture arriving during the draw still asks for another
    // frame.
    needsDraw_ = false;
    lastScene_ = scene;
    lastDraw_ = app_.now();
    canvas_->draw(renderer_, window_.rootView());
    // Taken again after the draw, so the next pump compares with the time and animation state as
    // they stand now.
    lastSpinnerStep_ = renderer_.isAnimating() ? ControlPainter::spinnerStep(app_.now()) : -1;
    std::uint64_t pixels = canvas_->checksum();
    // A redraw that gives the same pixels is neither uploaded nor counted.
    if (pixels != lastPixels_) {
      lastPixels_ = pixels;
      ++framesShown_;
      if (texture_) sdl_->SDL_UpdateTexture(texture_, nullptr, canvas_->data(), canvas_->stride());
      present();
    }
  }
  return pollInterval;
}

void DesktopWindow::present() {
  // Before the first counted frame the texture has no picture to show.
  if (!sdlRenderer_ || framesShown_ == 0) return;
  // When the window's shape differs from the canvas's, SDL centres the picture; clearing paints
  // the bars beside it black.
  sdl_->SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
  sdl_->SDL_RenderClear(sdlRenderer_);
  sdl_->SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
  sdl_->SDL_RenderPresent(sdlRenderer_);
}

}  // namespace qzv
