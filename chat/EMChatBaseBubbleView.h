// The base of every chat bubble: a clear view whose background picture
// ("chat_sender_bg" or "chat_receiver_bg", stretched from its caps) covers
// it whole, the MessageModel shown, and a tap that each kind turns into its
// own router event (the base's is "kRouterEventChatCellBubbleTapEventName").
// A kind gives its size for the model (sizeThatFits, which sizeToFit
// applies) and its height without a bubble (a static heightForBubble).
//
// Owned by its row (made with a zero frame). Main-loop thread only.
#pragma once

#include "chat/MessageModel.h"
#include "platform/ui/view/View.h"

namespace qzv {

class Application;
class ImageView;

class EMChatBaseBubbleView : public View {
 public:
  explicit EMChatBaseBubbleView(Application& app);

  // Shows `model` (kinds extend it after the base's).
  virtual void setModel(MessageModelPtr model);
  const MessageModelPtr& model() const { return model_; }
  ImageView& backImageView() const { return *backImage_; }

  // The bubble's size for its model.
  virtual Size sizeThatFits() const { return frame().size(); }
  // Keeps the origin and takes sizeThatFits().
  void sizeToFit();
  // The height of a bubble of the base kind.
  static Points heightForBubble(Application&, const MessageModel&) { return 30; }

  // The tap at `location` (bubble coordinates).
  virtual void bubbleViewPressed(Point location);
  void layoutSubviews() override;

 protected:
  Application& app() const { return app_; }
  // Sends `event` with {"message": the model} up the responder chain.
  void sendEvent(const char* event);
  // The inner rectangle of text and pictures: 5 points narrower for the
  // arrow, inset by 8, on the arrow's far side.
  Rect innerRect() const;

 private:
  Application& app_;
  MessageModelPtr model_;
  std::shared_ptr<ImageView> backImage_;
};

}  // namespace qzv
