// A view whose content its kind does not describe (a web page): the
// renderer asks the view to draw it. Implemented by such View subclasses
// next to View. Main-loop thread only.
#pragma once

#include <cstdint>

typedef struct _cairo cairo_t;

namespace qzv {

class SelfDrawing {
 public:
  virtual ~SelfDrawing() = default;
  // Draws the content within the view's bounds; the user space starts at the
  // view's top-left corner, in points.
  virtual void drawContent(cairo_t* cairo) = 0;
  // Changes whenever the content would draw differently.
  virtual std::uint64_t contentVersion() const = 0;
};

}  // namespace qzv
