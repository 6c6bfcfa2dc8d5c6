// The chat screen's banner telling the member that the peer has blocked
// them: a label with a light grey background and white, centred text in
// the system font of 13 points reading "你已被<nickname>拉黑，你发的消息对方无法收到".
// It keeps nothing but the label's own state; the chat screen places,
// fades and removes it.
//
// Owned by its superview (MyLabel::make(frame, nick)). Main-loop thread only.
#pragma once

#include "platform/ui/view/Label.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class MyLabel : public Label {
 public:
  static std::shared_ptr<MyLabel> make(Rect frame, std::string_view nick);
  // The banner at `frame` naming the peer `nick`, put in as it is.
  MyLabel(Rect frame, std::string_view nick);
};

}  // namespace qzv
