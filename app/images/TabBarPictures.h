// The tab bar's pictures for qzv-draw-images: the five tab icons, selected
// ("tabmain") and not ("tabmain_1"), and the unread badge. The icons are
// also drawn on their own for the empty tabs' placeholders.
// The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// Draws one tab icon on 25 x 25 points: filled in purple when selected,
// outlined in grey when not.
using TabIcon = void (*)(cairo_t* cairo, bool selected);

void marketIcon(cairo_t* cairo, bool selected);
void findIcon(cairo_t* cairo, bool selected);
void peopleIcon(cairo_t* cairo, bool selected);
void messageIcon(cairo_t* cairo, bool selected);
void userIcon(cairo_t* cairo, bool selected);

// The pictures named above, each with its file name and size.
Pictures tabBarPictures();

}  // namespace qzv::pictures
