/*
 * Lays a play button over the inherited picture and gives it an event of its own.
 */
#include "chat/EMChatVideoBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/ui/view/Button.h"

namespace qzv {

EMChatVideoBubbleView::EMChatVideoBubbleView(Application& app)
    : EMChatImageBubbleView(app), play_(View::make<Button>()) {
  play_->setBackgroundImage(ImageRef::bundle("chat_video_play.png"));
  play_->addAction(ControlEvent::touchUpInside, [this] { sendEvent(chatevents::videoTap); });
  addSubview(play_);
}

void EMChatVideoBubbleView::layoutSubviews() {
  EMChatImageBubbleView::layoutSubviews();
  // 25 is half the button's side: a 141 x 136 bubble puts it at 45.5, 43.
  play_->setFrame(Rect{frame().width / 2 - 25, frame().height / 2 - 25, 50, 50});
}

}  // namespace qzv
