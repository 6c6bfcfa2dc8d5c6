// The QR camera's preview: the picture the Application's QrScanner shows,
// covering the view (aspect fill, cut at the bounds) over a dark surface
// that shows while the camera has no picture, with a dark veil outside the
// scan square. While running it takes the scanner's current picture ten
// times a second; stopped, it stays on the last one.
//
// Made with View::make and owned by its superview; main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/view/View.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace qzv {

class Application;
class ImageView;

class QrPreviewView : public View {
 public:
  static constexpr double refreshSeconds = 0.1;

  explicit QrPreviewView(Application& app);

  // Shows the scanner's current picture now and keeps following it.
  void start();
  // Takes the scanner's picture a last time and stops following; that picture stays.
  void stop();
  bool isRunning() const { return timer_ != 0; }

  // The picture file shown; empty while the camera has none.
  const std::filesystem::path& shownFrame() const { return frame_; }
  // The square the code belongs in, in the view's own points; outside it the
  // picture is veiled. Unset: the whole view, unveiled.
  void setScanSquare(std::optional<Rect> square);

 protected:
  void sizeChanged() override;

 private:
  void refresh();
  void placeVeil();

  Application& app_;
  std::shared_ptr<ImageView> picture_;
  std::array<std::shared_ptr<View>, 4> veil_;  // above, below, left and right of the square
  std::optional<Rect> scanSquare_;
  std::filesystem::path frame_;
  TimerId timer_ = 0;
};

}  // namespace qzv
