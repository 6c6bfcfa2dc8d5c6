// Drives the client from a script, one step a line, as a person would with
// a mouse and keyboard; for tests, demonstrations and the run command:
//
//   tap #id              taps the centre of the front-most visible element of that id;
//                        fails when a finger there would reach another view (one lying
//                        over it, an alert say) instead of it or a view around it
//   tap X Y              taps the point (X, Y) in points
//   type #id TEXT        taps the element (it must then take typing) and types TEXT
//   return               presses the return key in the field that takes typing
//   swipe left|right|up|down [#id]
//                        drags a finger that way across the element (or the screen)
//   drag X1 Y1 X2 Y2     drags a finger from (X1, Y1) to (X2, Y2) in points
//   wait SECONDS         lets the loop run that long (timers fire, transfers finish)
//   shot NAME            writes what the screen shows as NAME.png in the shots folder,
//                        once the remote pictures in view have arrived (at most 5 s)
//   expect-text TEXT     fails unless a visible view shows TEXT
//   # comment            (and empty lines) does nothing
//
// The first failing step stops the script; the failure names its line
// (from 1) and why. With a manual clock, waiting advances it; otherwise the
// loop runs for that much wall time, pumping the window (setPump) so that
// it stays drawn.
//
// Owned by main or a test. Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class Application;
class Window;

struct ScriptFailure {
  int line = 0;
  std::string reason;
};

class ScriptRunner {
 public:
  ScriptRunner(Application& app, Window& window, std::filesystem::path shotsFolder);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs after every step and during waits (the desktop window's pump).
  void setPump(std::function<void()> pump) { pump_ = std::move(pump); }

  // Runs every step; nullopt when all of them passed.
  std::optional<ScriptFailure> run(std::string_view script);
  // The same for a script file; a file that cannot be read fails at line 0.
  std::optional<ScriptFailure> runFile(const std::filesystem::path& file);
  // Draws the screen and writes it as a PNG file; false when it cannot be written.
  bool writeShot(const std::filesystem::path& file);
  // The same once the screen has settled: what is ready has run and the
  // pictures it asked for have arrived (or `limit` of wall time has passed).
  bool writeSettledShot(const std::filesystem::path& file, Duration limit = seconds(10));
  // The reason one step fails, or nullopt when it passed.
  std::optional<std::string> step(std::string_view line);
  // Runs what is ready and lays the window out.
  void settle();

 private:
  std::optional<std::string> tapElement(std::string_view id, View*& element);
  std::optional<std::string> swipe(std::string_view direction, std::string_view id);
  // A finger down at `start`, moving by `delta` in steps, then up.
  void slide(Point start, Point delta);
  void wait(double seconds);
  Rect screenRect() const;

  Application& app_;
  Window& window_;
  std::filesystem::path shots_;
  ViewRenderer renderer_;
  ScreenCanvas canvas_;
  std::function<void()> pump_;
};

}  // namespace qzv
