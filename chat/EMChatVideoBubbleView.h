// The bubble of a video message: the image bubble's picture (the video's
// thumbnail) with a 50-point play button in its middle. The button raises
// "kRouterEventChatCellVideoTapEventName"; a tap elsewhere on the picture
// the image bubble's event.
//
// Owned by its row. Main-loop thread only.
#pragma once

#include "chat/EMChatImageBubbleView.h"

namespace qzv {

class Button;

class EMChatVideoBubbleView : public EMChatImageBubbleView {
 public:
  explicit EMChatVideoBubbleView(Application& app);

  Button& videoPlayButton() const { return *play_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<Button> play_;
};

}  // namespace qzv
