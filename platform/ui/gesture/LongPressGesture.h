// A long press: the finger stays down (within allowableMovement) for
// minimumSeconds. Continuous: began when the time is reached (once per
// press), changed while the finger moves, ended when it lifts.
//
// Owned by its view. Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/gesture/GestureRecognizer.h"

namespace qzv {

class Application;

class LongPressGesture : public GestureRecognizer {
 public:
  static constexpr Points allowableMovement = 10;

  LongPressGesture(Application& app, Action action, double minimumSeconds = 0.5);
  ~LongPressGesture() override;

  double minimumSeconds() const { return minimum_; }

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;
  void cancelled(const Touch& touch) override;

 private:
  Application& app_;
  double minimum_;
  TimerId timer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
