// The CSS properties the templates and inline styles understand, as one
// table from a property name to the change its value makes to a view.
// Box: left, top, right, bottom, width, height, margin[-side],
// padding[-side], position (absolute | relative | static), flow (row |
// column, also flex-direction). Look: color, background-color,
// background-image, background-caps, background-repeat (repeat |
// no-repeat), image, image-mode (fit | fill | stretch | center),
// image-caps, border, border-width, border-color, border-radius, opacity,
// overflow, display (none hides), visibility, hidden. Text: text,
// font-size, font-family, font-weight, text-align, line-break,
// line-height, lines. See view_iPhone/templates/README.md.
// Stateless; any thread.
#pragma once

#include <functional>
#include <string_view>

namespace qzv {

class View;

class StyleProperties {
 public:
  using Change = std::function<void(View&)>;

  // The change `value` makes for `property` (lower case). Throws CssError
  // (line 0) naming the property and value when either is not accepted.
  static Change compile(std::string_view property, std::string_view value);
};

}  // namespace qzv
