/*
 * Shows a level meter and a hint while a recording touch lasts. Touch down starts a repeating
 * timer whose ticks run setVoiceImage, which reads the level and picks a picture through
 * meterPictureForLevel. Dragging changes only the hint, so the meter runs on outside the button.
 * Both touch ups stop the timer but leave the last hint and picture; the next touch down resets
 * the hint.
 */
#include "chat/DXRecordView.h"

#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

#include <cstdio>

namespace qzv {

namespace {

constexpr const char* kRecording = "手指滑动,取消发送";
constexpr const char* kCancelArmed = "放松手指,取消发送";
constexpr Duration kMeterInterval = std::chrono::milliseconds(50);

}  // namespace

DXRecordView::DXRecordView(Application& app, Rect frame)
    : app_(app), background_(View::make<View>()), meter_(View::make<ImageView>()), hint_(View::make<Label>()) {
  setFrame(frame);
  background_->setFrame(Rect{0, 0, frame.width, frame.height});
  background_->setBackgroundColor(Color::rgb(128, 128, 128));
  background_->mutableStyle().cornerRadius = 5;
  background_->mutableStyle().clipsToBounds = true;
  background_->setAlpha(0.6);
  addSubview(background_);
  meter_->setFrame(Rect{10, 0, frame.width - 20, frame.height - 10});
  meter_->mutableStyle().contentMode = ContentMode::aspectFit;
  meter_->setImage(ImageRef::bundle("VoiceSearchFeedback001"));
  addSubview(meter_);
  hint_->setFrame(Rect{5, frame.height - 30, frame.width - 10, 25});
  ViewStyle& text = hint_->mutableStyle();
  text.textAlignment = TextAlignment::center;
  text.textColor = Color::white(1);
  text.font = Font{"", 13, false};
  text.cornerRadius = 5;
  text.clipsToBounds = true;
  showHint(kRecording, std::nullopt);
  addSubview(hint_);
}

// The timer's callback uses this object, so it must not outlive it.
DXRecordView::~DXRecordView() { stopTimer(); }

void DXRecordView::showHint(const char* hint, std::optional<Color> background) {
  // The Chinese text serves as the lookup key for the shown string.
  hint_->setText(app_.shared<LocalizedStrings>().text(hint));
  hint_->setBackgroundColor(background);
}

void DXRecordView::recordButtonTouchDown() {
  showHint(kRecording, std::nullopt);
  // A second touch down without a touch up between would otherwise leave the first timer running
  // with its id lost.
  stopTimer();
  timer_ = app_.loop().every(kMeterInterval, [this] { setVoiceImage(); });
}

void DXRecordView::recordButtonDragOutside() { showHint(kCancelArmed, Color::rgb(255, 0, 0)); }

void DXRecordView::recordButtonDragInside() { showHint(kRecording, std::nullopt); }

void DXRecordView::recordButtonTouchUpInside() { stopTimer(); }

void DXRecordView::recordButtonTouchUpOutside() { stopTimer(); }

void DXRecordView::setVoiceImage() {
  meter_->setImage(ImageRef::bundle("VoiceSearchFeedback001"));
  ImClient* client = app_.find<ImClient>();
  // Without a client the level counts as 0, which shows picture 001.
  double level = client ? client->recordingPeakLevel() : 0;
  meter_->setImage(ImageRef::bundle(meterPictureForLevel(level)));
}

std::string DXRecordView::meterPictureForLevel(double level) {
  // Stays 20 when no band matches, as for 0.95. A level of 0.12 passes 0.05 and 0.10, stops at
  // 0.15 with k = 3 and gives 004.
  int picture = 20;
  if (level <= 0) {
    picture = 1;
  } else {
    for (int k = 1; k <= 18; ++k)
      if (level <= k / 20.0) {
        picture = k + 1;
        break;
      }
  }
  char name[32];
  std::snprintf(name, sizeof name, "VoiceSearchFeedback%03d", picture);
  return name;
}

void DXRecordView::stopTimer() {
  if (timer_ != 0) app_.loop().cancel(timer_);
  // Zero means no timer, which isMetering reads and which makes a repeated stop do nothing.
  timer_ = 0;
}

}  // namespace qzv
