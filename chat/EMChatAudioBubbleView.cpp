/*
 * Shows a voice message as a length, a wave picture and an unplayed mark, mirrored by who sent it.
 * setModel chooses the pictures and starts or stops the wave from the model's state, while
 * layoutSubviews places the parts by the same isSender flag. A change in the model therefore shows
 * only after setModel is called again.
 */
#include "chat/EMChatAudioBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/core/Application.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

#include <string>
#include <vector>

namespace qzv {

namespace {

std::vector<ImageRef> frames(const char* prefix) {
  std::vector<ImageRef> list;
  // The index is added to the prefix, so "chat_receiver_audio_playing00" gives names ending in 000
  // to 003.
  for (int i = 0; i < 4; ++i) list.push_back(ImageRef::bundle(prefix + std::to_string(i)));
  return list;
}

}  // namespace

EMChatAudioBubbleView::EMChatAudioBubbleView(Application& app)
    : EMChatBaseBubbleView(app), wave_(View::make<ImageView>()), time_(View::make<Label>()), dot_(View::make<View>()) {
  wave_->setFrame(Rect{0, 0, 25, 25});
  // Four frames share this second, a quarter of a second each.
  wave_->setAnimationDuration(seconds(1.0));
  time_->setFrame(Rect{0, 0, 30, 15});
  ViewStyle& text = time_->mutableStyle();
  text.font = Font{"", 14, true};
  text.textAlignment = TextAlignment::center;
  text.textColor = Color::rgb(128, 128, 128);
  text.backgroundColor = std::nullopt;
  dot_->setFrame(Rect{0, 0, 10, 10});
  dot_->setBackgroundColor(Color::rgb(255, 0, 0));
  dot_->mutableStyle().cornerRadius = 5;
  dot_->mutableStyle().clipsToBounds = true;
  addSubview(wave_);
  addSubview(time_);
  addSubview(dot_);
}

void EMChatAudioBubbleView::setModel(MessageModelPtr model) {
  // The pointer is copied, not moved, because it is read again below; it must not be null.
  EMChatBaseBubbleView::setModel(model);
  time_->setText(std::to_string(model->time) + "'");
  if (model->isSender) {
    dot_->setHidden(true);
    wave_->setImage(ImageRef::bundle("chat_sender_audio_playing_full"));
    wave_->setAnimationImages(frames("chat_sender_audio_playing_00"));
  } else {
    // Only a received clip can carry the dot, and it goes once the clip is played.
    dot_->setHidden(model->isPlayed);
    wave_->setAnimationImages(frames("chat_receiver_audio_playing00"));
    wave_->setImage(ImageRef::bundle("chat_receiver_audio_playing_full"));
  }
  if (model->isPlaying)
    startAudioAnimation();
  else
    stopAudioAnimation();
}

void EMChatAudioBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  Rect wave = wave_->frame();
  wave.y = (frame().height - wave.height) / 2;
  Rect time = time_->frame();
  // Before a model is set the bubble is laid out as a received one.
  bool own = model() && model()->isSender;
  if (own) {
    // At a width of 81 the wave lands at x 43 and the length at x 8, reading inward from the right
    // edge.
    wave.x = frame().width - 5 - wave.width - 8;
    time.x = wave.x - 5 - time.width;
  } else {
    wave_->setImage(ImageRef::bundle("chat_receiver_audio_playing_full"));
    wave.x = 13;
    time.x = wave.x + wave.width + 10;
  }
  time.y = wave.center().y - time.height / 2;
  wave_->setFrame(wave);
  time_->setFrame(time);
  Rect dot = dot_->frame();
  // Centred on the length's right end and the bubble's top edge: for a received clip in an 81 wide
  // bubble the dot is at x 73, y -5, so clipping the bubble would cut off its upper half.
  dot_->setFrame(Rect{time.x + time.width - dot.width / 2, -dot.height / 2, dot.width, dot.height});
}

void EMChatAudioBubbleView::bubbleViewPressed(Point) { sendEvent(chatevents::audioBubbleTap); }

void EMChatAudioBubbleView::startAudioAnimation() { wave_->startAnimating(app().loop()); }

void EMChatAudioBubbleView::stopAudioAnimation() { wave_->stopAnimating(); }

}  // namespace qzv
