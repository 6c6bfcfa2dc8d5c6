/*
 * Shows a place as a stretched preview image with the address label inside it. The label is a
 * child of the preview, so layout places the preview first and then the label in the preview's own
 * coordinates. The size comes from measuring the address with the label's font and wrapping.
 */
#include "chat/EMChatLocationBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/core/Application.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

#include <cmath>

namespace qzv {

EMChatLocationBubbleView::EMChatLocationBubbleView(Application& app)
    : EMChatBaseBubbleView(app), preview_(View::make<ImageView>()), address_(View::make<Label>()) {
  preview_->setFrame(Rect{0, 0, 95, 95});
  preview_->mutableStyle().imageCaps = StretchCaps{10, 10};
  ViewStyle& text = address_->mutableStyle();
  text.font = addressFont();
  text.textColor = Color::white(1);
  text.numberOfLines = 0;
  text.lineBreak = LineBreak::byChar;
  text.backgroundColor = std::nullopt;
  preview_->addSubview(address_);
  addSubview(preview_);
}

void EMChatLocationBubbleView::setModel(MessageModelPtr model) {
  EMChatBaseBubbleView::setModel(model);
  preview_->setImage(ImageRef::bundle("chat_location_preview"));
  address_->setText(model->address);
}

Size EMChatLocationBubbleView::sizeThatFits() const {
  TextSize text = TextMeasure::of(app()).sizeOf(model() ? model()->address : std::string(), addressFont(), 130,
                                                     LineBreak::byChar);
  // Both width branches meet at 95, since 95 + 21 = 116: an address 60.2 wide counts as 61 and
  // gives 116, one 120 wide gives 141, and the 130 cap gives at most 151.
  double width = std::min(std::ceil(text.width), 130.0);
  return {width < 95 ? 116 : width + 21, 111};
}

void EMChatLocationBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  preview_->setFrame(innerRect());
  Rect image = preview_->frame();
  address_->setFrame(Rect{5, image.height - 30, image.width - 10, 25});
}

void EMChatLocationBubbleView::bubbleViewPressed(Point) { sendEvent(chatevents::locationBubbleTap); }

}  // namespace qzv
