// A QR capture for screen tests: no camera or refused access on demand,
// codes shown to the camera by the test, and the picture file it shows.
#pragma once

#include "platform/device/QrScanner.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeQrScanner final : public QrScanner {
 public:
  explicit FakeQrScanner(Application&) {}
  bool camera = true;
  CameraAccess access = CameraAccess::authorized;

  bool isCameraAvailable() const override { return camera; }
  CameraAccess cameraAccess() const override { return access; }
  bool start(QrScanHandlers handlers) override {
    handlers_ = std::move(handlers);
    ++starts;
    const char* refusal = !camera ? "no camera" : access == CameraAccess::denied ? "camera access denied" : nullptr;
    if (refusal) {
      if (handlers_.failed) handlers_.failed(refusal);
      return false;
    }
    running_ = true;
    return true;
  }
  void stop() override { running_ = false; }
  bool isRunning() const override { return running_; }
  std::filesystem::path currentFrame() const override { return frame; }

  // The camera sees a code; only a running capture reports it, once.
  void show(const std::string& text) {
    if (!running_) return;
    running_ = false;
    if (handlers_.found) handlers_.found(text);
  }
  int starts = 0;
  std::filesystem::path frame;

 private:
  QrScanHandlers handlers_;
  bool running_ = false;
};

}  // namespace qzv::test
