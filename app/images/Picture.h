// One bundled picture of qzv-draw-images: its file name (without ".png"),
// its size in points and how it is drawn. Plain value; the drawing
// program's one thread.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace qzv::pictures {

struct Picture {
  std::string name;
  double width;                        // points
  double height;                       // points
  std::function<void(cairo_t*)> draw;  // draws in points on a clear surface
};

using Pictures = std::vector<Picture>;

}  // namespace qzv::pictures
