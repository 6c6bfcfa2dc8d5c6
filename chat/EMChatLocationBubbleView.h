// The bubble of a location message: the map preview "chat_location_preview"
// with the address written in white over its lower part; 116 points wide
// unless the address needs more, 111 high. A tap raises
// "kRouterEventLocationBubbleTapEventName".
//
// Owned by its row. Main-loop thread only.
#pragma once

#include "chat/EMChatBaseBubbleView.h"
#include "platform/ui/text/TextMetrics.h"

namespace qzv {

class Label;

class EMChatLocationBubbleView : public EMChatBaseBubbleView {
 public:
  explicit EMChatLocationBubbleView(Application& app);

  static Font addressFont() { return Font{"", 10, false}; }

  ImageView& locationImageView() const { return *preview_; }
  Label& addressLabel() const { return *address_; }

  void setModel(MessageModelPtr model) override;
  Size sizeThatFits() const override;
  static Points heightForBubble(Application&, const MessageModel&) { return 111; }
  void layoutSubviews() override;
  void bubbleViewPressed(Point location) override;

 private:
  std::shared_ptr<ImageView> preview_;
  std::shared_ptr<Label> address_;
};

}  // namespace qzv
