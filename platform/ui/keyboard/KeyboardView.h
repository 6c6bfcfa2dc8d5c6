// The view standing for the keyboard at the bottom of the window: it draws
// the keyboard's area and holds the input view that replaces the keyboard
// (a wheel) or the keys a screen adds over it, under a hairline along its
// top edge. Touches on the area itself pass through; its children take theirs.
//
// Owned by the KeyboardMonitor (as a window overlay). Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>

namespace qzv {

class KeyboardView : public View {
 public:
  KeyboardView();
  View* hitTest(Point local) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<View> edge_;
};

}  // namespace qzv
