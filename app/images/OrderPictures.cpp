#include "app/images/OrderPictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

namespace qzv::pictures {

namespace {

// "提交" in the client's purple, for the navigation bar.
void confirm(cairo_t* c) {
  setColour(c, purple);
  centredText(c, "提交", 15, false, 2, 40);
}

}  // namespace

Pictures orderPictures() { return {{"confirm", 40, 22, confirm}}; }

}  // namespace qzv::pictures
