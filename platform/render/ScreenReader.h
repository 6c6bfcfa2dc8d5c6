// Reads the screen as a person sees it: the front-most visible view of an
// id or of a text, and whether a text is shown anywhere (labels, button titles, text
// inputs with their placeholders, web pages). A view counts as visible when
// it and all its superviews are shown and opaque enough, and part of it
// lies on the screen and inside the superviews that clip. Used by the script driver. Stateless; main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class View;

class ScreenReader {
 public:
  // The front-most visible view with `id` under `root` (later siblings are in
  // front), or null.
  static View* visibleById(View& root, std::string_view id, const Rect& screen);
  // The front-most visible view under `root` whose own text is `text`, else
  // the front-most one whose text contains it, or null.
  static View* visibleByText(View& root, std::string_view text, const Rect& screen);
  // Every text the visible views of `root` show, front-most first.
  static std::vector<std::string> shownTexts(View& root, const Rect& screen);
  // Whether any shown text contains `text`.
  static bool shows(View& root, std::string_view text, const Rect& screen);
};

}  // namespace qzv
