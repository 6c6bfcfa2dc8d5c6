// A tap (touch up close to where it went down, within maximumPressSeconds)
// or, with tapsRequired 2, a
// double tap: the second tap begins less than doubleTapSeconds after the
// first lifted. A tap that must wait for another recogniser to fail (a single
// tap beside a double tap) is recognised only doubleTapSeconds after it
// lifted, and not at all when that other one recognised meanwhile.
//
// Owned by its view. Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/gesture/GestureRecognizer.h"

namespace qzv {

class Application;

class TapGesture : public GestureRecognizer {
 public:
  static constexpr double doubleTapSeconds = 0.3;
  static constexpr Points slop = 10;
  static constexpr double maximumPressSeconds = 0.5;

  TapGesture(Application& app, Action action, int tapsRequired = 1);
  ~TapGesture() override;

  int tapsRequired() const { return taps_; }
  // Recognises only once `other` (on the same view) has not recognised.
  void requireToFail(std::shared_ptr<TapGesture> other) { mustFail_ = std::move(other); }

 protected:
  void began(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  Application& app_;
  int taps_;
  int count_ = 0;
  TimePoint lastUp_{};
  std::weak_ptr<TapGesture> mustFail_;
  TimePoint lastRecognized_{};
  TimerId pending_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
