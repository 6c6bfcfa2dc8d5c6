/*
 * Builds a message row from a head image, a name and a bubble chosen by the model's type, and
 * positions them by side. The identifier, the height and the bubble are each chosen from the same
 * type numbers, so a new type needs an entry in all three switches. A row gets its bubble once, in
 * setupSubviewsForMessageModel; setMessageModel then fills it and asks for layout. Layout reads
 * the side from the current model and the bubble's size from the preceding sizeToFit.
 */
#include "chat/EMChatViewBaseCell.h"
#include "chat/ChatAvatarAddress.h"

#include "chat/ChatRouterEvents.h"
#include "chat/EMChatAudioBubbleView.h"
#include "chat/EMChatLocationBubbleView.h"
#include "chat/EMChatTextBubbleView.h"
#include "chat/EMChatVideoBubbleView.h"
#include "platform/core/Application.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/responder/RouterEvents.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

const char* typeWord(int type) {
  switch (type) {
    case 1: return "Text";
    case 2: return "Image";
    case 3: return "Video";
    case 4: return "Location";
    case 5: return "Audio";
    default: return "";
  }
}

}  // namespace

std::string EMChatViewBaseCell::cellIdentifierForMessageModel(const MessageModel& model) {
  // An own picture gives "MessageCellSenderImage"; a received message of an unlisted type gives
  // just "MessageCellReceiver".
  return std::string("MessageCell") + (model.isSender ? "Sender" : "Receiver") + typeWord(model.type);
}

Points EMChatViewBaseCell::bubbleViewHeightForMessageModel(Application& app, const MessageModel& model) {
  switch (model.type) {
    case 1: return EMChatTextBubbleView::heightForBubble(app, model);
    case 2:
    // A video takes the image bubble's height because its bubble derives from that class and adds
    // only a button inside the picture.
    case 3: return EMChatImageBubbleView::heightForBubble(app, model);
    case 4: return EMChatLocationBubbleView::heightForBubble(app, model);
    case 5: return EMChatAudioBubbleView::heightForBubble(app, model);
    default: return 40;
  }
}

std::shared_ptr<EMChatBaseBubbleView> EMChatViewBaseCell::bubbleViewForMessageModel(Application& app,
                                                                                     const MessageModel& model) {
  switch (model.type) {
    case 1: return View::make<EMChatTextBubbleView>(app);
    case 2: return View::make<EMChatImageBubbleView>(app);
    case 3: return View::make<EMChatVideoBubbleView>(app);
    case 4: return View::make<EMChatLocationBubbleView>(app);
    case 5: return View::make<EMChatAudioBubbleView>(app);
    default: return nullptr;
  }
}

// The bubble is left to the subclass, because a virtual call made here would not reach the
// subclass's setupSubviewsForMessageModel.
EMChatViewBaseCell::EMChatViewBaseCell(Application& app, const MessageModel& model, std::string reuseIdentifier)
    : TableViewCell(TableCellStyle::standard, std::move(reuseIdentifier)),
      app_(app),
      head_(View::make<RemoteImageView>(app)),
      name_(View::make<Label>()) {
  head_->setFrame(Rect{model.isSender ? frame().width - 45 : 5, 8, headSize, headSize});
  head_->setPlaceholder(ImageRef::bundle("chatListCellHead"));
  head_->mutableStyle().contentMode = ContentMode::aspectFill;
  head_->setUserInteractionEnabled(true);
  head_->addGestureRecognizer(std::make_shared<TapGesture>(app, [this](GestureRecognizer&) { headImagePressed(); }));
  contentView().addSubview(head_);
  ViewStyle& name = name_->mutableStyle();
  name.font = Font{"", 12, false};
  name.textColor = Color::rgb(128, 128, 128);
  name.textAlignment = TextAlignment::center;
  name.backgroundColor = std::nullopt;
  contentView().addSubview(name_);
}

void EMChatViewBaseCell::setupSubviewsForMessageModel(const MessageModel& model) {
  bubble_ = bubbleViewForMessageModel(app_, model);
  if (bubble_) contentView().addSubview(bubble_);
}

// The model must not be null and should have the type the row was built for, since the bubble is
// kept and not exchanged.
void EMChatViewBaseCell::setMessageModel(MessageModelPtr model) {
  model_ = std::move(model);
  name_->setHidden(!model_->isChatGroup);
  head_->setAddress(ChatAvatarAddress::shown(model_->headImageURL.value_or(""), app_.settings().textOr("server", "")));
  if (model_->isChatGroup) {
    name_->setText(model_->nickName.value_or(""));
    // In a group this overrides the hiding set above, so own messages show no name; outside a
    // group the name stays hidden.
    name_->setHidden(model_->isSender);
  }
  if (bubble_) {
    bubble_->setModel(model_);
    // Sizing comes after the bubble has its model, because its size depends on the content;
    // layoutSubviews keeps this size and only moves the bubble.
    bubble_->sizeToFit();
  }
  setNeedsLayout();
}

void EMChatViewBaseCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  if (!model_) return;
  Rect head = head_->frame();
  // The head is placed again at each layout because the row's width may have changed since
  // construction. In a 320-point row an own head sits at 275, and a 141-point bubble then starts
  // at 275 - 141 - 5 = 129. A received bubble starts at 50, which is 5 + 40 + 5.
  head.x = model_->isSender ? frame().width - head.width - 5 : 5;
  head_->setFrame(head);
  name_->setFrame(Rect{head.x, head.maxY(), head.width, 20});
  if (!bubble_) return;
  Rect bubble = bubble_->frame();
  bubble.x = model_->isSender ? head.x - bubble.width - 5 : 50;
  bubble.y = head.y;
  bubble_->setFrame(bubble);
}

void EMChatViewBaseCell::headImagePressed() {
  RouterEvents::send(*this, chatevents::headImageTap, {{chatevents::messageKey, model_}});
}

}  // namespace qzv
