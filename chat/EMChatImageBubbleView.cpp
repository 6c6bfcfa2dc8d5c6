/*
 * Shows a picture message in a bubble sized from the picture's proportions, with the longer side
 * drawn at 120 points. Row height and bubble size both come from bubbleSize, so they agree.
 */
#include "chat/EMChatImageBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/ui/view/ImageView.h"

namespace qzv {

EMChatImageBubbleView::EMChatImageBubbleView(Application& app)
    : EMChatBaseBubbleView(app), image_(View::make<ImageView>()) {
  image_->mutableStyle().contentMode = ContentMode::aspectFill;
  image_->mutableStyle().clipsToBounds = true;
  image_->mutableStyle().cornerRadius = 4;
  addSubview(image_);
}

void EMChatImageBubbleView::setModel(MessageModelPtr model) {
  EMChatBaseBubbleView::setModel(model);
  ImageRef picture = model->isSender ? model->image : model->thumbnailImage;
  // A received message without a thumbnail falls back to the full image, then to the failure
  // picture.
  if (picture.empty()) picture = model->image;
  if (picture.empty()) picture = ImageRef::bundle("imageDownloadFail.png");
  image_->setImage(picture);
}

Size EMChatImageBubbleView::bubbleSize(ImSize size) {
  double w = size.width, h = size.height;
  // An unknown size becomes a square, which also avoids dividing by zero.
  if (w == 0 || h == 0) w = h = 120;
  // The extra 21 and 16 are what innerRect takes off again: 1200 by 600 gives a bubble of 141 by
  // 76 and a picture of 120 by 60.
  if (w > h) return {141, h * 120 / w + 16};
  return {w * 120 / h + 21, 136};
}

Size EMChatImageBubbleView::sizeThatFits() const { return model() ? bubbleSize(model()->size) : Size{}; }

Points EMChatImageBubbleView::heightForBubble(Application&, const MessageModel& model) {
  return bubbleSize(model.size).height;
}

void EMChatImageBubbleView::bubbleViewPressed(Point) { sendEvent(chatevents::imageBubbleTap); }

void EMChatImageBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  image_->setFrame(innerRect());
}

}  // namespace qzv
