// The bubble of a picture message: the picture with 8 points of margin on
// every side and 5 more on the arrow's side, its longer side 120 points
// (a picture of unknown size counts as 120 x 120). Own messages show the
// model's image, received ones the thumbnail, then the image, then
// "imageDownloadFail.png". A tap raises "kRouterEventImageBubbleTapEventName".
//
// Owned by its row. Main-loop thread only.
#pragma once

#include "chat/EMChatBaseBubbleView.h"

namespace qzv {

class EMChatImageBubbleView : public EMChatBaseBubbleView {
 public:
  explicit EMChatImageBubbleView(Application& app);

  ImageView& imageView() const { return *image_; }

  void setModel(MessageModelPtr model) override;
  Size sizeThatFits() const override;
  static Points heightForBubble(Application& app, const MessageModel& model);
  void bubbleViewPressed(Point location) override;
  void layoutSubviews() override;

  // The bubble size of a picture of `size`.
  static Size bubbleSize(ImSize size);

 private:
  std::shared_ptr<ImageView> image_;
};

}  // namespace qzv
