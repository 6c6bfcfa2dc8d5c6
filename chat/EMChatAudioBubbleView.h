// The bubble of a voice message, 81 x 41: the length ("%d'"), the wave
// picture that plays its four frames while the clip plays, and on a
// received clip not yet played a small red dot on the bubble's top edge.
// A tap raises "kRouterEventAudioBubbleTapEventName".
//
// Owned by its row. Main-loop thread only.
#pragma once

#include "chat/EMChatBaseBubbleView.h"

namespace qzv {

class Label;

class EMChatAudioBubbleView : public EMChatBaseBubbleView {
 public:
  explicit EMChatAudioBubbleView(Application& app);

  ImageView& animationImageView() const { return *wave_; }
  Label& timeLabel() const { return *time_; }
  View& isReadView() const { return *dot_; }

  void setModel(MessageModelPtr model) override;
  Size sizeThatFits() const override { return {81, 41}; }
  static Points heightForBubble(Application&, const MessageModel&) { return 41; }
  void layoutSubviews() override;
  void bubbleViewPressed(Point location) override;

  void startAudioAnimation();
  void stopAudioAnimation();

 private:
  std::shared_ptr<ImageView> wave_;
  std::shared_ptr<Label> time_;
  std::shared_ptr<View> dot_;
};

}  // namespace qzv
