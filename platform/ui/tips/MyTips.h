// The yellow one-line notice banner of the product editor and the chat
// screen: a label with a fixed look (background RGB(255, 234, 116), text
// RGB(132, 84, 1), system font of 9.5 points, centred). It keeps nothing
// but the label's own state; the caller places, fades and removes it.
//
// Owned by its superview (MyTips::make(frame, tips)). Main-loop thread only.
#pragma once

#include "platform/ui/view/Label.h"

#include <memory>
#include <string>

namespace qzv {

class MyTips : public Label {
 public:
  static std::shared_ptr<MyTips> make(Rect frame, std::string tips);
  MyTips(Rect frame, std::string tips);
};

}  // namespace qzv
