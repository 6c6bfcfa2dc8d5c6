// A system browser for screen tests: records every address and answers with
// the scripted outcome; addresses that are not http, https or mailto are
// refused as by the real one, and an opened one posts the real one's
// hand-over notification.
#pragma once

#include "platform/device/SpawnSystemBrowser.h"
#include "platform/device/SystemBrowser.h"

#include "platform/core/Application.h"

#include <vector>

namespace qzv::test {

class FakeSystemBrowser final : public SystemBrowser {
 public:
  explicit FakeSystemBrowser(Application& app) : app_(app) {}
  bool opens = true;

  bool canOpen(const std::string& address) const override {
    for (const char* scheme : {"http://", "https://", "mailto:"})
      if (address.rfind(scheme, 0) == 0 && address.size() > std::string(scheme).size()) return true;
    return false;
  }
  bool openUrl(const std::string& address, Report report) override {
    opened.push_back(address);
    bool ok = opens && canOpen(address);
    if (ok) app_.loop().post([&app = app_] { app.notifications().post(SpawnSystemBrowser::didHandOverNotification); });
    if (report)
      app_.loop().post([report = std::move(report), ok] { report(ok, ok ? "" : "not opened"); });
    return ok;
  }
  std::vector<std::string> opened;

 private:
  Application& app_;
};

}  // namespace qzv::test
