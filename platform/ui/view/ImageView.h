// An image view: its image() drawn by the style's content mode and
// stretch caps. A remote image shows `placeholder` until the image caches
// have it (the renderer's remote loading). Not touch-enabled unless made so.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

namespace qzv {

class ImageView : public View {
 public:
  ImageView();
  ViewKind kind() const override { return ViewKind::image; }

  const ImageRef& placeholder() const { return placeholder_; }
  void setPlaceholder(ImageRef placeholder) { placeholder_ = std::move(placeholder); }

 private:
  ImageRef placeholder_;
};

}  // namespace qzv
