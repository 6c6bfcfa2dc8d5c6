// The camera's QR capture: whether a camera exists and may be used, a
// running capture that reports the first code it sees, and the picture the
// camera shows, which the UI's preview draws. An Application service
// (app.install<QrScanner>()); main-loop thread only; handlers run on the
// main loop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace qzv {

enum class CameraAccess { notDetermined, denied, authorized };

struct QrScanHandlers {
  // The first code seen, once per start().
  std::function<void(const std::string& text)> found;
  // The capture could not run (no camera, access refused, unreadable picture).
  std::function<void(const std::string& error)> failed;
};

class QrScanner {
 public:
  virtual ~QrScanner() = default;

  virtual bool isCameraAvailable() const = 0;
  virtual CameraAccess cameraAccess() const = 0;
  // Starts capturing; false (and `failed`) when it cannot.
  virtual bool start(QrScanHandlers handlers) = 0;
  // Stops; no report arrives after it.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
  // The picture file the camera captured last: kept after the capture stops
  // (a stopped preview stays on its last picture); empty from start() until
  // the first picture.
  virtual std::filesystem::path currentFrame() const = 0;
};

}  // namespace qzv
