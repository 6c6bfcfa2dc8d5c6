// Sets the device's time zone (the TZ variable and the zone formatters start
// with) for the life of the object, then puts the old one back.
#pragma once

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace qzv::test {

class DeviceZone {
 public:
  explicit DeviceZone(const char* zoneId) : previous_(icu::TimeZone::createDefault()) {
    if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
    setenv("TZ", zoneId, 1);
    tzset();
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
  }
  ~DeviceZone() {
    if (previousTz_) setenv("TZ", previousTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    icu::TimeZone::adoptDefault(previous_.release());
  }
  DeviceZone(const DeviceZone&) = delete;
  DeviceZone& operator=(const DeviceZone&) = delete;

 private:
  std::unique_ptr<icu::TimeZone> previous_;
  std::optional<std::string> previousTz_;
};

}  // namespace qzv::test
