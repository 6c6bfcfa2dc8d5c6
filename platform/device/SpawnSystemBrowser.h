// This machine's system browser: the command of the build setting
// "browser_command" (xdg-open) run directly, without a shell, with the
// address as its one argument; its exit status tells whether it opened.
// Without the command the request is only recorded and reported as not
// opened. Every request is recorded with its outcome for the window and
// tests. Once the command has started, didHandOverNotification is posted
// on the main loop: the client leaves the foreground for the browser (the
// desktop window sends the application to the background).
// Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/SystemBrowser.h"

#include "platform/core/Clock.h"
#include "platform/core/SerialQueue.h"

#include <memory>
#include <vector>

namespace qzv {

class Application;

struct BrowserRequest {
  std::string address;
  bool opened = false;  // true once the command exited with 0
  std::string error;
  TimePoint at;
};

class SpawnSystemBrowser final : public SystemBrowser {
 public:
  // Posted without object when an address went to the system's browser.
  static constexpr const char* didHandOverNotification = "qzv.systemBrowser.didHandOver";

  explicit SpawnSystemBrowser(Application& app);
  SpawnSystemBrowser(Application& app, std::string command);
  ~SpawnSystemBrowser() override;
  SpawnSystemBrowser(const SpawnSystemBrowser&) = delete;
  SpawnSystemBrowser& operator=(const SpawnSystemBrowser&) = delete;

  bool canOpen(const std::string& address) const override;
  bool openUrl(const std::string& address, Report report = {}) override;

  const std::vector<BrowserRequest>& requests() const { return requests_; }

  // The command's full path when it exists and is executable; empty otherwise.
  static std::string findCommand(const std::string& command);

 private:
  bool refuse(std::size_t request, std::string error, Report& report);

  Application& app_;
  std::string command_;
  std::vector<BrowserRequest> requests_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SerialQueue waiter_;
};

}  // namespace qzv
