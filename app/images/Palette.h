// The colours the picture themes of qzv-draw-images share; a colour of one
// theme stays beside its drawings. Constants, any thread.
#pragma once

#include "app/images/DrawingKit.h"

namespace qzv::pictures {

// The client's purple: navigation titles, buttons, bar button pictures.
inline constexpr Colour purple = Colour::rgb(200, 100, 240);
// The tab bar's selected tint (its label colour) and the shell's icons.
inline constexpr Colour vividPurple = Colour::rgb(197, 92, 239);
inline constexpr Colour white{1, 1, 1};

}  // namespace qzv::pictures
