/*
 * Looks for a QR code in the pictures of a folder that stands in for the camera. start() drops the
 * previous capture and posts scan() to the main loop, and scan() stops at the first code. The
 * pointer run_ identifies the capture: resetting it ends the capture and disarms a scan still
 * waiting in the loop.
 */
#include "platform/device/FolderQrScanner.h"

#include "platform/device/DeviceFolders.h"
#include "platform/device/MediaFileKind.h"
#include "platform/device/QrCodeReader.h"

#include "platform/core/Application.h"

namespace qzv {

FolderQrScanner::FolderQrScanner(Application& app) : FolderQrScanner(app, DeviceFolders::of(app).camera) {}

FolderQrScanner::FolderQrScanner(Application& app, std::filesystem::path cameraFolder)
    : app_(app), cameraFolder_(std::move(cameraFolder)) {}

bool FolderQrScanner::isCameraAvailable() const {
  std::error_code code;
  return std::filesystem::is_directory(cameraFolder_, code);
}

bool FolderQrScanner::start(QrScanHandlers handlers) {
  stop();
  handlers_ = std::move(handlers);
  frame_.clear();
  if (!isCameraAvailable()) {
    if (handlers_.failed) handlers_.failed("no camera: folder " + cameraFolder_.string() + " does not exist");
    return false;
  }
  run_ = std::make_shared<bool>(true);
  app_.loop().post([this, run = std::weak_ptr<bool>(run_)] {
    if (auto live = run.lock()) scan(live);
  });
  return true;
}

void FolderQrScanner::stop() { run_.reset(); }

void FolderQrScanner::scan(std::shared_ptr<bool> run) {
  for (const auto& file : MediaFileKind::list(cameraFolder_, true, false)) {
    auto texts = QrCodeReader::readFile(file);
    // An unreadable picture is skipped and leaves the current frame unchanged.
    if (!texts) continue;
    frame_ = file;
    if (texts.value().empty()) continue;
    if (run_ != run) return;
    // The capture ends and the handler is copied before the call, so the handler may itself call
    // start(), which replaces handlers_.
    run_.reset();
    auto found = handlers_.found;
    if (found) found(texts.value().front());
    return;
  }
}

}  // namespace qzv
