/*
 * Answers each question with one walk of the view tree, front-most first, in which the visited
 * views give their id or their text. The walk has no early end, so the searches keep their first
 * match and let later views pass. A view that is hidden or too faint ends its branch, subviews
 * included.
 */
#include "platform/render/ScreenReader.h"

#include "platform/core/BidiIsolate.h"
#include "platform/render/WebView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextInput.h"

#include <algorithm>

namespace qzv {
namespace {

// Views at or below this opacity are not seen (the same limit as touches).
constexpr double invisibleAlpha = 0.01;

bool shownAlone(const View& view) { return !view.isHidden() && view.style().opacity >= invisibleAlpha; }

Rect intersection(const Rect& a, const Rect& b) {
  Points x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return Rect{x, y, std::max(0.0, std::min(a.maxX(), b.maxX()) - x), std::max(0.0, std::min(a.maxY(), b.maxY()) - y)};
}

// Visits the shown views whose frame meets `visible` (the screen, cut by the
// bounds of clipping superviews), front-most first.
template <class Visit>
void frontToBack(View& view, const Rect& visible, const Visit& visit) {
  // Each view is held to its own opacity, not to the product with its superviews: 0.1 inside 0.05
  // is still visited.
  if (!shownAlone(view)) return;
  Rect frame = view.frameInWindow();
  Rect inside = view.style().clipsToBounds ? intersection(visible, frame) : visible;
  const auto& children = view.subviews();
  // Subviews come first because they are drawn over their superview. They are walked even if this
  // frame lies off the screen, since without clipping they can reach outside it.
  for (auto child = children.rbegin(); child != children.rend(); ++child) frontToBack(**child, inside, visit);
  if (frame.intersects(visible)) visit(view);
}

// What a person reads: the isolate marks around outside text draw nothing.
std::string readText(View& view) {
  switch (view.kind()) {
    case ViewKind::button:
      return static_cast<Button&>(view).currentTitle();
    case ViewKind::textField:
    case ViewKind::textView: {
      auto& input = static_cast<TextInput&>(view);
      return input.showsPlaceholder() ? input.placeholder() : input.displayText();
    }
    default:
      // Asked by type and not by kind, so a web view gives its page's text and other views their
      // own.
      if (auto* web = dynamic_cast<WebView*>(&view)) return web->pageText();
      return view.text();
  }
}

std::string shownText(View& view) { return withoutIsolates(readText(view)); }

}  // namespace

View* ScreenReader::visibleById(View& root, std::string_view id, const Rect& screen) {
  View* found = nullptr;
  frontToBack(root, screen, [&](View& view) {
    if (!found && view.id() == id) found = &view;
  });
  return found;
}

View* ScreenReader::visibleByText(View& root, std::string_view text, const Rect& screen) {
  View* same = nullptr;
  View* containing = nullptr;
  frontToBack(root, screen, [&](View& view) {
    // An exact match settles the search. One that only contains the text is kept in reserve, so
    // "Save" behind "Save all" is still the one found.
    if (same) return;
    std::string shown = shownText(view);
    if (shown == text) same = &view;
    else if (!containing && shown.find(text) != std::string::npos) containing = &view;
  });
  return same ? same : containing;
}

std::vector<std::string> ScreenReader::shownTexts(View& root, const Rect& screen) {
  std::vector<std::string> texts;
  frontToBack(root, screen, [&](View& view) {
    std::string text = shownText(view);
    if (!text.empty()) texts.push_back(std::move(text));
  });
  return texts;
}

bool ScreenReader::shows(View& root, std::string_view text, const Rect& screen) {
  for (const std::string& shown : shownTexts(root, screen))
    if (shown.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace qzv
