// Opens an address in the system's browser or mail program; the client
// then leaves the foreground. Only http, https and mailto addresses are
// opened. An Application service (app.install<SystemBrowser>()); main-loop
// thread only; the report runs on the main loop.
#pragma once

#include <functional>
#include <string>

namespace qzv {

class SystemBrowser {
 public:
  // The end of an attempt: whether the system took the address, else why not.
  using Report = std::function<void(bool opened, const std::string& error)>;

  virtual ~SystemBrowser() = default;

  // True for a well-formed http, https or mailto address.
  virtual bool canOpen(const std::string& address) const = 0;
  // Hands `address` to the system. False at once when it is refused or no
  // browser exists; `report` (optional) then tells the end of the attempt.
  virtual bool openUrl(const std::string& address, Report report = {}) = 0;
};

}  // namespace qzv
