// The outcome of a device or library operation on this machine: a value, or
// the plain reason it failed. A failure never carries a value, so a caller
// cannot mistake it for a success. Plain value type; any thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace qzv {

// Why an operation failed, in words a developer can act on.
struct DeviceError {
  std::string message;
};

// Marks an operation that succeeded with nothing to return.
struct Done {
  bool operator==(const Done&) const = default;
};

template <class T>
class DeviceResult {
 public:
  DeviceResult(T value) : value_(std::move(value)) {}
  DeviceResult(DeviceError error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // The value; throws std::logic_error on a failure.
  const T& value() const& { return checked(); }
  T& value() & { return const_cast<T&>(checked()); }
  T&& value() && { return std::move(const_cast<T&>(checked())); }

  // Empty on success.
  const std::string& error() const { return error_; }

 private:
  const T& checked() const {
    if (!value_) throw std::logic_error("no value: " + error_);
    return *value_;
  }
  std::optional<T> value_;
  std::string error_;
};

using DeviceStatus = DeviceResult<Done>;

}  // namespace qzv
