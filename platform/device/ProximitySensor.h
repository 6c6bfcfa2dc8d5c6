// The proximity sensor that tells when the phone is held to the ear. An
// Application service (app.install<ProximitySensor>()); main-loop thread only.
#pragma once

#include <functional>

namespace qzv {

class ProximitySensor {
 public:
  virtual ~ProximitySensor() = default;

  // Switches monitoring on or off; returns whether monitoring is now on
  // (false on a device without a sensor).
  virtual bool setMonitoringEnabled(bool enabled) = 0;
  virtual bool isMonitoringEnabled() const = 0;
  // True while something is close to the sensor.
  virtual bool proximityState() const = 0;
  // Called on every change of the state while monitoring.
  virtual void setStateHandler(std::function<void(bool near)> handler) = 0;
};

}  // namespace qzv
