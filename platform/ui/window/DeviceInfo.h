// What the client knows of the phone system it runs on: the system version
// as a number, from the "system_version" build setting, for the screens
// that choose between an older and a newer way of the framework.
//
// One per Application (app.shared<DeviceInfo>()). Main-loop thread only.
#pragma once

namespace qzv {

class Application;

class DeviceInfo {
 public:
  explicit DeviceInfo(Application& app);
  DeviceInfo(const DeviceInfo&) = delete;
  DeviceInfo& operator=(const DeviceInfo&) = delete;

  // The version read as a number the way the system reads its version text:
  // the leading decimal number ("8.0" is 8, "10.3" is 10.3, "8.0.2" is 8),
  // 0 when the text does not start with one. Throws ConfigError when the
  // setting is missing.
  double systemVersion() const;

 private:
  Application& app_;
};

}  // namespace qzv
