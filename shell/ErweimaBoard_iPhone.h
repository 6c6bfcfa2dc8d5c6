// The QR scanner: reads a member's QR card with the camera. Presented
// modally by the discover tab; needs no setter. A scan line sweeps the frame
// over the camera's picture while the camera runs (the preview "#camera"
// stays on its last picture once the capture stops); the first code read
// closes the board and, once it has gone, posts "erweima" with {"uid": the
// code's text}. "取消" closes it and posts nothing. Without a usable camera
// the hint says so and "取消" still closes it.
//
// Owned by its presenter (and, while it closes, by the closing itself); the
// scan-line timer stops when the board closes or goes away. Main-loop thread
// only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class ErweimaBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ErweimaBoard_iPhone";
  static constexpr int lineSteps = 140;
  static constexpr double lineTop = 110;

  explicit ErweimaBoard_iPhone(Application& app);

  // One step of the scan line: 2 points down, or up after 140 steps down.
  void animation1();
  // Starts the camera's QR capture.
  void setupCamera();
  // "取消": closes the board; nothing is posted.
  void backAction();

  int num() const { return num_; }
  bool upOrdown() const { return upOrdown_; }

 protected:
  void willAppear() override;
  void unload() override;

 private:
  void createViews() override;
  void codeFound(const std::string& text);
  void stopCapture();
  void stopTimer();

  TimerId timer_ = 0;
  int num_ = 0;
  bool upOrdown_ = false;
  bool closing_ = false;
};

}  // namespace qzv
