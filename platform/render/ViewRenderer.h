// Draws a laid-out view tree with Cairo: each view at its frame inside its
// superview (shifted by the superview's bounds origin), rotated about its
// centre, its subtree faded by its opacity; background colour, background
// picture (stretched or tiled), the kind's content (text, picture, button,
// input, control), border, then the subviews, cut at rounded bounds where
// the view clips.
// Hidden views and their subtrees are not drawn. Drawing is in points: the
// caller's transform gives the pixel scale (the screen's 2x).
//
// One per window or screenshot surface; holds the image resolver whose
// remote arrivals ask for another frame. Main-loop thread only.
#pragma once

#include "platform/render/ImageResolver.h"
#include "platform/render/TextPainter.h"

#include <functional>

typedef struct _cairo cairo_t;

namespace qzv {

class Application;
class Button;
class ImageView;
class View;

class ViewRenderer {
 public:
  explicit ViewRenderer(Application& app);
  ViewRenderer(const ViewRenderer&) = delete;
  ViewRenderer& operator=(const ViewRenderer&) = delete;

  // Runs when a remote picture this renderer asked for arrives.
  void setOnImageArrival(std::function<void()> onArrival) { images_.setOnArrival(std::move(onArrival)); }

  // Draws `root` at its frame, in the current user space.
  void draw(cairo_t* cairo, View& root);
  // Whether what was drawn last moves by itself (a turning spinner).
  bool isAnimating() const { return animating_; }
  ImageResolver& images() { return images_; }

 private:
  void drawView(cairo_t* cairo, View& view);
  void drawBody(cairo_t* cairo, View& view);
  void drawContent(cairo_t* cairo, View& view);
  void drawImageView(cairo_t* cairo, const ImageView& view);
  void drawButton(cairo_t* cairo, const Button& button);

  Application& app_;
  ImageResolver images_;
  TextPainter text_;
  bool animating_ = false;
};

}  // namespace qzv
