// Drives the client from a script, one step a line, as a person would with
// a mouse and keyboard; for tests, demonstrations and the run command:
//
//   tap #id              taps the centre of the front-most visible element of that id
//                        once it is there, a finger there would reach it (not a view
//                        lying over it, an alert say) and nothing on screen moves
//   tap-text TEXT        the same for the front-most visible view showing TEXT (a row,
//                        a button): one whose text is TEXT, else one whose text holds it;
//                        a label that takes no touches may lie under a control of its
//                        own list row, which the finger then reaches (a row's name under
//                        the row's button)
//   tap X Y              taps the point (X, Y) in points once nothing on screen moves
//   type #id TEXT        taps the element as tap does (it must then take typing) and
//                        types TEXT
//   return               presses the return key in the field that takes typing
//   swipe left|right|up|down [#id]
//                        drags a finger that way across the element (or the screen)
//                        once it is there, a finger would reach it and nothing moves
//   drag X1 Y1 X2 Y2     drags a finger from (X1, Y1) to (X2, Y2) in points once
//                        nothing on screen moves
//   wait SECONDS         lets the loop run that long (timers fire, transfers finish);
//                        for where time itself matters, not to wait for a screen
//   shot NAME            writes what the screen shows as NAME.png in the shots folder
//                        once it has come to rest, no loading tip shows and the
//                        remote pictures in view have arrived
//   expect-text TEXT     waits until a visible view shows TEXT
//   # comment            (and empty lines) does nothing
//
// In a step, ${NAME} stands for the value of the environment variable NAME
// (a mark that tells this run's texts from those an earlier run left, say);
// a step naming a variable that is not set fails.
// A step that waits gives up after the wait limit: 20 s, or the seconds in
// the environment variable QZV_SCRIPT_WAIT_LIMIT (for slow builds). The
// first failing step stops the script; the failure names its line (from 1)
// and what it waited for. With a manual clock, waiting advances it;
// otherwise the loop runs in wall time, pumping the window (setPump) so
// that it stays drawn.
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
class View;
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
  // How long a step waits for what it needs.
  void setWaitLimit(Duration limit) { waitLimit_ = limit; }

  // Runs every step; nullopt when all of them passed.
  std::optional<ScriptFailure> run(std::string_view script);
  // The same for a script file; a file that cannot be read fails at line 0.
  std::optional<ScriptFailure> runFile(const std::filesystem::path& file);
  // Draws the screen and writes it as a PNG file; false when it cannot be written.
  bool writeShot(const std::filesystem::path& file);
  // The same once the screen has settled: what is ready has run, nothing
  // moves and the pictures it asked for have arrived (or each wait has
  // taken `limit`).
  bool writeSettledShot(const std::filesystem::path& file, Duration limit = seconds(10));
  // The reason one step fails, or nullopt when it passed.
  std::optional<std::string> step(std::string_view line);
  // Runs what is ready and lays the window out.
  void settle();

 private:
  std::optional<std::string> tapById(std::string_view id, View*& element);
  // Why a step cannot go on yet, or nullopt once it can.
  using Readiness = std::function<std::optional<std::string>()>;

  // Runs the loop until `ready` holds or `limit` has passed; the last reason it gave, or nullopt.
  std::optional<std::string> waitUntil(const Readiness& ready, Duration limit);
  // Waits until `find` gives a view a finger can reach while nothing moves, then taps its
  // centre; `name` says what was looked for. The tapped view comes back in `element`.
  // With `throughRow`, a label that takes no touches may lie under a control of its own row.
  std::optional<std::string> tapWhenReady(const std::function<View*()>& find, const std::string& name,
                                          View*& element, bool throughRow = false);
  // Why a finger at `point` would not reach `element` (something drawn over
  // it takes the touch), or nullopt when it would; `name` says which it is.
  // With `throughRow`, what lies over a label that takes no touches inside
  // the label's own list row does not cover it.
  std::optional<std::string> cover(View& element, Point point, const std::string& name, bool throughRow = false);
  // Why the screen is not at rest (a view animates: a transition, a scroll, a
  // fade), or nullopt when it is.
  std::optional<std::string> stillness() const;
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
  Duration waitLimit_;
};

}  // namespace qzv
