/*
 * Completes the base row with a small box beside the bubble that tells how an own message's
 * delivery stands. The constructor builds the subviews, and the box with its spinner, button and
 * label exists just on rows built for the sender's side. Each layout pass first lets the base
 * class place the bubble, then reads the message's status and puts the box to the left of it. A
 * status change therefore shows at the next layout.
 */
#include "chat/EMChatViewCell.h"

#include "chat/ChatRouterEvents.h"
#include "platform/core/Application.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/responder/RouterEvents.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"

#include <algorithm>
#include <cmath>

namespace qzv {

std::shared_ptr<EMChatViewCell> EMChatViewCell::make(Application& app, const MessageModel& model,
                                                     std::string reuseIdentifier) {
  return std::make_shared<EMChatViewCell>(app, model, std::move(reuseIdentifier));
}

EMChatViewCell::EMChatViewCell(Application& app, const MessageModel& model, std::string reuseIdentifier)
    : EMChatViewBaseCell(app, model, std::move(reuseIdentifier)) {
  // Called from here, not from the base constructor, so that this class's override runs and its
  // members already exist. A class derived from this one would not have its own override called at
  // this point.
  setupSubviewsForMessageModel(model);
  headImageView().mutableStyle().cornerRadius = 3;
  headImageView().mutableStyle().clipsToBounds = true;
  setBackgroundColor(std::nullopt);
  contentView().setBackgroundColor(std::nullopt);
}

Points EMChatViewCell::heightForMessageModel(Application& app, const MessageModel& model) {
  // The fraction is dropped before the comparison: a received group message with a bubble of 53.7
  // gives max(70, 53) + 8 = 78, and one of 136 gives 144.
  Points bubble = std::trunc(bubbleViewHeightForMessageModel(app, model));
  Points least = !model.isSender && model.isChatGroup ? 70 : 50;
  return std::max(least, bubble) + 8;
}

void EMChatViewCell::setupSubviewsForMessageModel(const MessageModel& model) {
  // Received rows leave the four state pointers null, and layoutSubviews tests activity_ before it
  // touches the others.
  if (model.isSender) {
    activity_ = View::make<View>();
    activity_->setFrame(Rect{0, 0, 20, 20});
    activity_->setHidden(true);
    retry_ = View::make<Button>();
    retry_->setFrame(Rect{0, 0, 20, 20});
    retry_->setBackgroundImage(ImageRef::bundle("messageSendFail.png"));
    retry_->addAction(ControlEvent::touchUpInside, [this] { retryButtonPressed(); });
    activity_->addSubview(retry_);
    spinner_ = View::make<ActivitySpinner>();
    spinner_->setFrame(Rect{0, 0, 20, 20});
    spinner_->setSpinnerStyle(SpinnerStyle::gray);
    spinner_->setBackgroundColor(std::nullopt);
    activity_->addSubview(spinner_);
    read_ = View::make<Label>();
    read_->setText("已读");
    read_->mutableStyle().font = Font{"", 12, false};
    read_->mutableStyle().textAlignment = TextAlignment::center;
    read_->mutableStyle().textColor = Color::rgb(128, 128, 128);
    // Layout later takes the box's width from this label, so it must be sized after its text and
    // font are set.
    read_->sizeToFit(TextMeasure::of(app()));
    activity_->addSubview(read_);
    contentView().addSubview(activity_);
  }
  EMChatViewBaseCell::setupSubviewsForMessageModel(model);
}

void EMChatViewCell::layoutSubviews() {
  // The base layout must come first, because the state box is placed from the bubble's final
  // frame.
  EMChatViewBaseCell::layoutSubviews();
  if (activity_ && messageModel()) showDeliveryState();
}

void EMChatViewCell::showDeliveryState() {
  const MessageModel& model = *messageModel();
  // Hidden first so that only the delivered and read case shows it; the box's width below depends
  // on this flag.
  read_->setHidden(true);
  switch (model.status()) {
    case ImDeliveryState::pending:
    // A pending message is shown like a failed one, with the resend button and no spinner.
    case ImDeliveryState::failed:
      activity_->setHidden(false);
      spinner_->stopAnimating();
      spinner_->setHidden(true);
      retry_->setHidden(false);
      break;
    case ImDeliveryState::delivering:
      activity_->setHidden(false);
      spinner_->setHidden(false);
      spinner_->startAnimating();
      retry_->setHidden(true);
      break;
    case ImDeliveryState::delivered:
      spinner_->stopAnimating();
      retry_->setHidden(true);
      // Delivered but not yet read shows nothing, so the whole box is hidden; a model without a
      // message counts as unread.
      if (model.message && model.message->isReadAcked) {
        activity_->setHidden(false);
        read_->setHidden(false);
      } else {
        activity_->setHidden(true);
      }
      break;
  }
  Rect bubble = bubbleView() ? bubbleView()->frame() : headImageView().frame();
  Rect box = activity_->frame();
  // The box is 20 wide for spinner or button and as wide as the label when that shows. With a
  // bubble at 129, 8 that is 136 high, a 20-point box goes to x = 129 - 20 - 5 = 104 and y = 76 -
  // 10 = 66. Without a bubble the head's frame takes its place.
  box.width = read_->isHidden() ? 20 : read_->frame().width;
  box.x = bubble.x - box.width - 5;
  box.y = bubble.center().y - box.height / 2;
  activity_->setFrame(box);
}

void EMChatViewCell::retryButtonPressed() {
  RouterEvents::send(*this, chatevents::resendTap, {{chatevents::resendCellKey, this}});
}

}  // namespace qzv
