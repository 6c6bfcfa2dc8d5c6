/*
 * Supplies the background, the model and the tap handling that the bubble kinds share. The tap
 * gesture calls the virtual bubbleViewPressed, so a kind changes its event by overriding that
 * method alone, and sendEvent attaches the current model.
 */
#include "chat/EMChatBaseBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/responder/RouterEvents.h"
#include "platform/ui/view/ImageView.h"

namespace qzv {

EMChatBaseBubbleView::EMChatBaseBubbleView(Application& app) : app_(app), backImage_(View::make<ImageView>()) {
  backImage_->setUserInteractionEnabled(true);
  addSubview(backImage_);
  setUserInteractionEnabled(true);
  setBackgroundColor(std::nullopt);
  addGestureRecognizer(std::make_shared<TapGesture>(app, [this](GestureRecognizer& tap) {
    bubbleViewPressed(tap.location());
  }));
}

void EMChatBaseBubbleView::setModel(MessageModelPtr model) {
  model_ = std::move(model);
  // A null model is drawn as a received message.
  bool own = model_ && model_->isSender;
  backImage_->setImage(ImageRef::bundle(own ? "chat_sender_bg" : "chat_receiver_bg"));
  backImage_->mutableStyle().imageCaps = own ? StretchCaps{5, 35} : StretchCaps{35, 35};
}

void EMChatBaseBubbleView::sizeToFit() {
  Size size = sizeThatFits();
  setFrame(Rect{frame().x, frame().y, size.width, size.height});
}

void EMChatBaseBubbleView::bubbleViewPressed(Point) { sendEvent(chatevents::bubbleTap); }

void EMChatBaseBubbleView::layoutSubviews() { backImage_->setFrame(bounds()); }

void EMChatBaseBubbleView::sendEvent(const char* event) {
  RouterEvents::send(*this, event, {{chatevents::messageKey, model_}});
}

Rect EMChatBaseBubbleView::innerRect() const {
  bool own = model_ && model_->isSender;
  // The width loses 5 for the arrow and 16 for both insets: a bubble of 141 by 136 leaves 120 by
  // 120, starting at x 8 for an own message and 13 for a received one.
  return Rect{own ? 8.0 : 13.0, 8, frame().width - 5 - 16, frame().height - 16};
}

}  // namespace qzv
