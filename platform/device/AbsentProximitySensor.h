// This machine has no proximity sensor: monitoring never switches on and the
// state is always "far". Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/ProximitySensor.h"

namespace qzv {

class Application;

class AbsentProximitySensor final : public ProximitySensor {
 public:
  explicit AbsentProximitySensor(Application&) {}

  bool setMonitoringEnabled(bool) override { return false; }
  bool isMonitoringEnabled() const override { return false; }
  bool proximityState() const override { return false; }
  void setStateHandler(std::function<void(bool)>) override {}
};

}  // namespace qzv
