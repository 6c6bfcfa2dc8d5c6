// This machine's QR capture: the camera folder (a camera exists when it
// does) holds what the camera sees; a started capture reads its picture files
// in name order with zbar and reports the first code found; each picture
// read becomes the current frame. When no picture holds a code the capture
// keeps running on the last one and reports nothing, as a camera aimed at no
// code would. Access is always granted. Owned by the Application; main-loop
// thread only.
#pragma once

#include "platform/device/QrScanner.h"

#include <filesystem>
#include <memory>

namespace qzv {

class Application;

class FolderQrScanner final : public QrScanner {
 public:
  explicit FolderQrScanner(Application& app);
  FolderQrScanner(Application& app, std::filesystem::path cameraFolder);
  ~FolderQrScanner() override { stop(); }
  FolderQrScanner(const FolderQrScanner&) = delete;
  FolderQrScanner& operator=(const FolderQrScanner&) = delete;

  bool isCameraAvailable() const override;
  CameraAccess cameraAccess() const override { return CameraAccess::authorized; }
  bool start(QrScanHandlers handlers) override;
  void stop() override;
  bool isRunning() const override { return run_ != nullptr; }
  std::filesystem::path currentFrame() const override { return frame_; }

 private:
  void scan(std::shared_ptr<bool> run);

  Application& app_;
  std::filesystem::path cameraFolder_;
  QrScanHandlers handlers_;
  std::shared_ptr<bool> run_;  // the running capture; reset by stop()
  std::filesystem::path frame_;
};

}  // namespace qzv
