/*
 * Builds a label whose colours, font and alignment are set once in the constructor, around the
 * text and frame the caller passes in.
 */
#include "platform/ui/tips/MyTips.h"

namespace qzv {

std::shared_ptr<MyTips> MyTips::make(Rect frame, std::string tips) { return View::make<MyTips>(frame, std::move(tips)); }

MyTips::MyTips(Rect frame, std::string tips) {
  declareClass("MyTips");
  setFrame(frame);
  setText(std::move(tips));
  setBackgroundColor(Color::rgb(255, 234, 116));
  mutableStyle().textColor = Color::rgb(132, 84, 1);
  mutableStyle().font = Font{"", 9.5, false};
  mutableStyle().textAlignment = TextAlignment::center;
}

}  // namespace qzv
