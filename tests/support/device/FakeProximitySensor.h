// A proximity sensor for screen tests: present or absent, and moved near or
// far by the test.
#pragma once

#include "platform/device/ProximitySensor.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeProximitySensor final : public ProximitySensor {
 public:
  explicit FakeProximitySensor(Application&) {}
  bool present = true;

  bool setMonitoringEnabled(bool enabled) override { return monitoring_ = enabled && present; }
  bool isMonitoringEnabled() const override { return monitoring_; }
  bool proximityState() const override { return near_; }
  void setStateHandler(std::function<void(bool)> handler) override { handler_ = std::move(handler); }

  // Something comes close to (true) or leaves (false) the sensor.
  void setNear(bool near) {
    if (!monitoring_ || near == near_) return;
    near_ = near;
    if (handler_) handler_(near);
  }

 private:
  bool monitoring_ = false;
  bool near_ = false;
  std::function<void(bool)> handler_;
};

}  // namespace qzv::test
