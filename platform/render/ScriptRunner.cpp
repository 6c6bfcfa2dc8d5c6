/*
 * Plays a text script against the window: each line is trimmed, its variables filled in, and its
 * first word chooses touches, typing, a wait, a check or a picture. Steps that depend on the
 * screen poll it: the loop and the layout are settled, a readiness function is asked, and time
 * passes until it is met or the limit is over. A readiness function returns nothing when met and
 * otherwise the reason, which becomes the step's failure and ends the script. With a manual clock
 * the waits advance that clock; otherwise they run the loop in short slices.
 */
#include "platform/render/ScriptRunner.h"

#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/render/ScreenReader.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace qzv {
namespace {

// How far a swipe moves the finger, and in how many steps.
constexpr Points swipeDistance = 160;
constexpr int swipeSteps = 8;
// The time one swipe step takes with a manual clock.
constexpr double swipeStepSeconds = 0.016;
// How long a step waits for what it needs, unless the environment says otherwise.
constexpr Duration defaultWaitLimit = seconds(20);
constexpr const char* waitLimitVariable = "QZV_SCRIPT_WAIT_LIMIT";
// A wait with the real clock pumps the window and looks again at least this
// often; with a manual clock it advances the clock by as much between looks.
constexpr auto waitSlice = std::chrono::milliseconds(10);

// The first word of `text` and the rest after the spaces that follow it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
  std::size_t end = text.find(' ');
  if (end == std::string_view::npos) return {text, {}};
  // Only the spaces after the first word are dropped: "type  #name  a b" gives "type" and "#name
  // a b". Trailing spaces alone give an empty rest.
  std::size_t rest = text.find_first_not_of(' ', end);
  return {text.substr(0, end), rest == std::string_view::npos ? std::string_view{} : text.substr(rest)};
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "12px" and an empty text are refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Replaces each ${NAME} of `text` by the environment variable NAME; the
// reason when one is not set or has no closing brace.
std::optional<std::string> expandVariables(std::string& text) {
  std::string expanded;
  std::size_t at = 0;
  for (std::size_t open; (open = text.find("${", at)) != std::string::npos;) {
    const std::size_t close = text.find('}', open + 2);
    if (close == std::string::npos) return "a ${ without its }";
    const std::string name = text.substr(open + 2, close - open - 2);
    const char* value = std::getenv(name.c_str());
    if (!value) return "the environment variable " + name + " is not set";
    expanded.append(text, at, open - at).append(value);
    // The search goes on in the original text, behind the brace, so a value that itself holds ${
    // is copied as it is and not expanded again.
    at = close + 1;
  }
  expanded.append(text, at);
  text = std::move(expanded);
  return std::nullopt;
}

Duration waitLimitFromEnvironment() {
  const char* text = std::getenv(waitLimitVariable);
  std::optional<double> limit = text ? number(text) : std::nullopt;
  // A variable that is unset, not a number, zero or negative leaves the default in force.
  return limit && *limit > 0 ? seconds(*limit) : defaultWaitLimit;
}

bool anyAnimating(const View& view, const Animator& animator) {
  if (animator.isAnimating(view)) return true;
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [&](const std::shared_ptr<View>& child) { return anyAnimating(*child, animator); });
}

// Whether `a` is drawn over `b` (a later sibling, or inside one).
bool drawnOver(const View& a, const View& b) {
  // Both paths run from the root down, so their common beginning ends at the nearest shared
  // ancestor.
  std::vector<const View*> pathA, pathB;
  for (const View* v = &a; v; v = v->superview()) pathA.insert(pathA.begin(), v);
  for (const View* v = &b; v; v = v->superview()) pathB.insert(pathB.begin(), v);
  std::size_t depth = 0;
  while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth]) ++depth;
  if (depth == 0 || depth == pathA.size()) return false;  // apart, or `a` holds `b`
  if (depth == pathB.size()) return true;                 // `a` lies inside `b`
  const auto& siblings = pathA[depth - 1]->subviews();
  auto index = [&](const View* child) {
    return std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == child; });
  };
  // With paths root, list, row1, label and root, list, row2, the depth is 2: row1 and row2 are
  // compared as children of list, and the later one is on top.
  return index(pathA[depth]) > index(pathB[depth]);
}

// Keeps a shot directly in the shots folder: "home.1" passes, while "a/b", ".." and an empty name
// do not.
bool isPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

}  // namespace

// The canvas takes the screen's size and scale once, here, and the wait limit is read from the
// environment once as well.
ScriptRunner::ScriptRunner(Application& app, Window& window, std::filesystem::path shotsFolder)
    : app_(app),
      window_(window),
      shots_(std::move(shotsFolder)),
      renderer_(app),
      canvas_(app.shared<Screen>().size(), app.shared<Screen>().scale()),
      waitLimit_(waitLimitFromEnvironment()) {}

Rect ScriptRunner::screenRect() const { return app_.shared<Screen>().bounds(); }

// Pending work runs first because it may change views; the layout then takes in those changes, and
// the pump, if one is set, comes last and finds the views laid out.
void ScriptRunner::settle() {
  app_.loop().runUntilIdle();
  window_.layoutIfNeeded();
  if (pump_) pump_();
}

std::optional<ScriptFailure> ScriptRunner::run(std::string_view script) {
  settle();
  int number = 0;
  std::istringstream lines{std::string(script)};
  for (std::string line; std::getline(lines, line);) {
    // Blank lines and comments are counted too, so a failure names the line as an editor shows it.
    ++number;
    // Windows line ends leave a carriage return here, since getline cuts only at the newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::optional<std::string> reason = step(line)) return ScriptFailure{number, *reason};
    settle();
  }
  return std::nullopt;
}

std::optional<ScriptFailure> ScriptRunner::runFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScriptFailure{0, "cannot read the script " + file.string()};
  std::stringstream text;
  text << in.rdbuf();
  return run(text.str());
}

bool ScriptRunner::writeShot(const std::filesystem::path& file) {
  window_.layoutIfNeeded();
  canvas_.draw(renderer_, window_.rootView());
  return canvas_.writePng(file);
}

// Up to three waits run one after the other, each with the full limit, so a restless screen can
// take about three times as long. Their reasons are dropped on purpose: only a file that cannot be
// written makes this false.
bool ScriptRunner::writeSettledShot(const std::filesystem::path& file, Duration limit) {
  auto atRest = [this] { return stillness(); };
  // A screen that never settles, a loading tip that stays or pictures that
  // never come are still shot.
  waitUntil(
      [this]() -> std::optional<std::string> {
        if (app_.shared<ToastCenter>().kind() == TipKind::loading) return "the loading tip";
        return stillness();
      },
      limit);
  // A first drawing asks for the pictures the screen shows.
  window_.layoutIfNeeded();
  canvas_.draw(renderer_, window_.rootView());
  // It is the shot when it lacked no picture and nothing changed since.
  const bool complete = !renderer_.images().isWaiting() && !renderer_.isAnimating();
  // Taken right after the drawing, so it stands for what the canvas holds now.
  const std::uint64_t drawn = SceneFingerprint::of(window_.rootView());
  waitUntil(
      [this]() -> std::optional<std::string> {
        if (renderer_.images().isWaiting()) return "the pictures on screen";
        return std::nullopt;
      },
      limit);
  waitUntil(atRest, limit);
  window_.layoutIfNeeded();
  // If the tree still has the same fingerprint, the canvas already holds the final picture and a
  // second drawing is saved. Otherwise the shot is drawn anew, with the pictures that have arrived
  // meanwhile.
  if (complete && SceneFingerprint::of(window_.rootView()) == drawn) return canvas_.writePng(file);
  return writeShot(file);
}

// Asks at least once, even with a zero limit, and asks before looking at the deadline, so a
// condition met on the last look still succeeds. The reason returned is that of the last look.
// Nothing is settled or run between a successful look and the return, so callers can use what it
// found at once.
std::optional<std::string> ScriptRunner::waitUntil(const Readiness& ready, Duration limit) {
  const TimePoint deadline = app_.now() + limit;
  for (;;) {
    settle();
    std::optional<std::string> reason = ready();
    if (!reason || app_.now() >= deadline) return reason;
    // With the real clock the loop gets a condition that is never met, so the slice is what ends
    // each run.
    if (app_.manualClock()) app_.loop().advance(waitSlice);
    else app_.loop().runUntil([] { return false; }, waitSlice);
  }
}

std::optional<std::string> ScriptRunner::stillness() const {
  if (anyAnimating(window_.rootView(), app_.shared<Animator>())) return "the screen does not come to rest";
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::step(std::string_view line) {
  std::string trimmed = trimWhitespace(line);
  // Comments are passed over before variables are expanded, so a ${ in a comment cannot fail.
  if (trimmed.empty() || trimmed.front() == '#') return std::nullopt;
  // Expansion comes before the split into words, so one variable can supply several: with POS set
  // to "10 20", "tap ${POS}" taps at 10, 20. The verb and the rest point into the expanded line,
  // which lives until the step returns.
  if (auto unset = expandVariables(trimmed)) return unset;
  auto [verb, rest] = splitWord(trimmed);
  if (verb == "tap") {
    if (rest.starts_with('#')) {
      View* element = nullptr;
      return tapById(rest.substr(1), element);
    }
    auto [xText, yText] = splitWord(rest);
    std::optional<double> x = number(xText), y = number(yText);
    if (!x || !y) return "tap needs #id or two numbers X Y";
    // Coordinates name a place and no view, so nothing is checked for being covered; the tap only
    // waits until moving views have come to rest.
    if (auto failed = waitUntil([this] { return stillness(); }, waitLimit_)) return failed;
    window_.touchDown(Point{*x, *y});
    window_.touchUp(Point{*x, *y});
    return std::nullopt;
  }
  if (verb == "type") {
    auto [target, text] = splitWord(rest);
    if (!target.starts_with('#') || target.size() < 2) return "type needs #id and a text";
    View* element = nullptr;
    if (auto failed = tapById(target.substr(1), element)) return failed;
    // The tap may change the first responder through work still queued in the loop, so that work
    // runs before the check.
    settle();
    if (!element->isFirstResponder()) return "#" + std::string(target.substr(1)) + " does not take typing";
    window_.typeText(text);
    return std::nullopt;
  }
  if (verb == "tap-text") {
    if (rest.empty()) return "tap-text needs a text";
    View* element = nullptr;
    // Only this verb taps through to a row: a text is often a label that takes no touches itself,
    // while the row around it does.
    return tapWhenReady([this, rest] { return ScreenReader::visibleByText(window_.rootView(), rest, screenRect()); },
                        "\"" + std::string(rest) + "\"", element, true);
  }
  if (verb == "return") {
    window_.pressReturn();
    return std::nullopt;
  }
  if (verb == "swipe") {
    auto [direction, target] = splitWord(rest);
    return swipe(direction, target);
  }
  if (verb == "drag") {
    auto [x1, afterX1] = splitWord(rest);
    auto [y1, afterY1] = splitWord(afterX1);
    // The last number takes all that is left, so a fifth word makes it unreadable and the step
    // fails.
    auto [x2, y2] = splitWord(afterY1);
    std::optional<double> fromX = number(x1), fromY = number(y1), toX = number(x2), toY = number(y2);
    if (!fromX || !fromY || !toX || !toY) return "drag needs four numbers X1 Y1 X2 Y2";
    if (auto failed = waitUntil([this] { return stillness(); }, waitLimit_)) return failed;
    slide({*fromX, *fromY}, {*toX - *fromX, *toY - *fromY});
    return std::nullopt;
  }
  if (verb == "wait") {
    std::optional<double> seconds = number(rest);
    if (!seconds || *seconds < 0) return "wait needs a number of seconds";
    wait(*seconds);
    return std::nullopt;
  }
  if (verb == "shot") {
    if (!isPlainName(rest)) return "shot needs a plain name (no folders)";
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the shot then fails to be written and
    // names the file.
    std::filesystem::create_directories(shots_, ignored);
    std::filesystem::path file = shots_ / (std::string(rest) + ".png");
    if (!writeSettledShot(file, waitLimit_)) return "cannot write " + file.string();
    return std::nullopt;
  }
  if (verb == "expect-text") {
    if (rest.empty()) return "expect-text needs a text";
    // Waits for the text to appear but not for rest, so a text on a moving view already counts.
    return waitUntil(
        [this, rest]() -> std::optional<std::string> {
          if (ScreenReader::shows(window_.rootView(), rest, screenRect())) return std::nullopt;
          return "the screen does not show \"" + std::string(rest) + "\"";
        },
        waitLimit_);
  }
  return "unknown step \"" + std::string(verb) + "\"";
}

// The name keeps its "#", by which the shared tap code words its failure. Texts come in quotes, so
// even the text "#5" is not taken for an id.
std::optional<std::string> ScriptRunner::tapById(std::string_view id, View*& element) {
  return tapWhenReady([this, id] { return ScreenReader::visibleById(window_.rootView(), id, screenRect()); },
                      "#" + std::string(id), element);
}

std::optional<std::string> ScriptRunner::tapWhenReady(const std::function<View*()>& find, const std::string& name,
                                                      View*& element, bool throughRow) {
  Point centre;
  std::optional<std::string> failed = waitUntil(
      [&]() -> std::optional<std::string> {
        // The view is looked up anew each time, because it may be replaced or moved while the step
        // waits. The centre therefore belongs to the same look that found the view uncovered and
        // the screen at rest.
        element = find();
        if (!element) return name.starts_with('#') ? "no visible element " + name : "no visible view shows " + name;
        centre = element->frameInWindow().center();
        if (auto covered = cover(*element, centre, name, throughRow)) return covered;
        return stillness();
      },
      waitLimit_);
  if (failed) return failed;
  window_.touchDown(centre);
  window_.touchUp(centre);
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::cover(View& element, Point point, const std::string& name,
                                               bool throughRow) {
  // A finger reaches the element, something inside it, or what takes the
  // touches it lets through (the view around it, a row under a label);
  // anything drawn over it covers it.
  View* reached = window_.rootView().hitTest(point);
  // Hitting the element itself passes as well: both paths are then equal, and drawnOver answers
  // false.
  if (reached && (reached->isDescendantOf(element) || !drawnOver(*reached, element))) return std::nullopt;
  // A label that takes no touches may lie under a sibling in its own row. The tap still counts if
  // what it reaches belongs to the nearest enclosing row, since the row is what the text stands
  // for; a view over the row from outside still covers it.
  if (reached && throughRow && !element.isUserInteractionEnabled()) {
    const View* row = element.superview();
    while (row && !dynamic_cast<const TemplateCell*>(row)) row = row->superview();
    if (row && reached->isDescendantOf(*row)) return std::nullopt;
  }
  return name + " is covered" + (reached && !reached->id().empty() ? " by #" + reached->id() : std::string()) +
         " or takes no touches";
}

std::optional<std::string> ScriptRunner::swipe(std::string_view direction, std::string_view id) {
  Point way;
  if (direction == "left") way = Point{-1, 0};
  else if (direction == "right") way = Point{1, 0};
  else if (direction == "up") way = Point{0, -1};
  else if (direction == "down") way = Point{0, 1};
  else return "swipe needs left, right, up or down";
  if (!id.empty() && (!id.starts_with('#') || id.size() < 2)) return "swipe takes #id after the direction";
  // Across the middle, staying inside the area (a finger outside it would touch something else).
  auto across = [way](const Rect& area) {
    // At most 80% of the area is crossed: a width of 100 gives 80, while a width of 375 would give
    // 300 and is held to 160.
    Points reach = std::min(swipeDistance, (way.x != 0 ? area.width : area.height) * 0.8);
    return Point{way.x * reach, way.y * reach};
  };
  Point start, delta;
  std::optional<std::string> failed = waitUntil(
      [&]() -> std::optional<std::string> {
        Rect area = screenRect();
        View* element = nullptr;
        if (!id.empty()) {
          element = ScreenReader::visibleById(window_.rootView(), id.substr(1), area);
          if (!element) return "no visible element " + std::string(id);
          area = element->frameInWindow();
        }
        delta = across(area);
        // Starts half the way before the centre. Swiping left over a width of 100 that begins at
        // 0, the finger goes from 90 to 10.
        start = Point{area.center().x - delta.x / 2, area.center().y - delta.y / 2};
        // Checked where the finger lands, not at the centre, because that touch decides which view
        // gets the swipe. A swipe without an id takes whatever lies there.
        if (element)
          if (auto covered = cover(*element, start, std::string(id))) return covered;
        return stillness();
      },
      waitLimit_);
  if (failed) return failed;
  slide(start, delta);
  return std::nullopt;
}

void ScriptRunner::slide(Point start, Point delta) {
  window_.touchDown(start);
  for (int i = 1; i <= swipeSteps; ++i) {
    // Time moves before each step, so with a manual clock the moves are 16 ms apart and the whole
    // slide takes 128 ms. With the real clock they follow one another without a pause.
    if (app_.manualClock()) app_.loop().advance(seconds(swipeStepSeconds));
    window_.touchMove(Point{start.x + delta.x * i / swipeSteps, start.y + delta.y * i / swipeSteps});
  }
  // The last move, with i equal to swipeSteps, already reached this point, so lifting the finger
  // adds no distance.
  window_.touchUp(Point{start.x + delta.x, start.y + delta.y});
}

void ScriptRunner::wait(double secondsToWait) {
  if (app_.manualClock()) {
    // The whole time passes in one advance, without pumping; the settling after the step does
    // that.
    app_.loop().advance(seconds(secondsToWait));
    return;
  }
  // The loop's own timer ends the wait; meanwhile the window keeps being drawn.
  auto done = std::make_shared<bool>(false);
  // The callback holds its own share of the flag, so the flag lives as long as the timer may write
  // to it.
  app_.loop().after(seconds(secondsToWait), [done] { *done = true; });
  while (!*done) {
    // Returns when the flag is set or the slice is over, so the pump gets its turn during a long
    // wait.
    app_.loop().runUntil([done] { return *done; }, waitSlice);
    if (pump_) pump_();
  }
}

}  // namespace qzv
