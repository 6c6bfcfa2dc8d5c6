// The overlay shown while the member holds the record button: a grey
// rounded square with the microphone level as one of 20 meter pictures
// ("VoiceSearchFeedback001" to "020", refreshed 20 times a second from the
// instant-messaging client's recording level) and a hint: "手指滑动,取消发送"
// on a clear background while recording, "放松手指,取消发送" on red once the
// finger left the button. Either touch up stops the meter.
//
// Owned by the input bar (made once at (90, 130, 140, 140)). The meter
// timer is stopped when the overlay goes. Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/view/View.h"

#include <string>

namespace qzv {

class Application;
class ImageView;
class Label;

class DXRecordView : public View {
 public:
  DXRecordView(Application& app, Rect frame);
  ~DXRecordView() override;

  ImageView& recordAnimationView() const { return *meter_; }
  Label& textLabel() const { return *hint_; }
  bool isMetering() const { return timer_ != 0; }

  void recordButtonTouchDown();
  void recordButtonDragOutside();
  void recordButtonDragInside();
  void recordButtonTouchUpInside();
  void recordButtonTouchUpOutside();
  // One meter tick: the picture of the current recording level.
  void setVoiceImage();

  // The meter picture of a level: 001 for 0 or below, then one more for
  // each band of 0.05 the level reaches (each band closed at its top), 020
  // above 0.90.
  static std::string meterPictureForLevel(double level);

 private:
  void showHint(const char* hint, std::optional<Color> background);
  void stopTimer();

  Application& app_;
  std::shared_ptr<View> background_;
  std::shared_ptr<ImageView> meter_;
  std::shared_ptr<Label> hint_;
  TimerId timer_ = 0;
};

}  // namespace qzv
