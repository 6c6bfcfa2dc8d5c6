/*
 * Runs one modal camera scan, from building the preview to posting the code. createViews puts the
 * preview into the page and starts the timer that moves the scan line, while willAppear starts the
 * scanner and then the preview. A found code and a cancel both end in dismiss, and closing_ lets
 * only the first of them through. Either one stops the capture at once but the line's timer only
 * in the dismissal's callback, so the line keeps moving while the board closes.
 */
#include "shell/ErweimaBoard_iPhone.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/device/QrScanner.h"
#include "platform/ui/camera/QrPreviewView.h"

namespace qzv {

namespace {

// Fifty steps a second, so the 140 steps of one sweep take 2.8 seconds each way.
constexpr double stepSeconds = 0.02;

}  // namespace

ErweimaBoard_iPhone::ErweimaBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "cancel", [this](ViewSignal&) { backAction(); });
}

void ErweimaBoard_iPhone::willAppear() { setupCamera(); }

void ErweimaBoard_iPhone::createViews() {
  hideNavigationBar();
  if (View* area = query("#preview").view()) {
    auto camera = View::make<QrPreviewView>(app());
    camera->setId("camera");
    area->addSubview(camera);
    camera->applyInlineStyle("position:absolute; left:0; top:0; right:0; bottom:0");
  }
  upOrdown_ = false;
  num_ = 0;
  query("#line").style("top:110px");
  // Drops a timer left by an earlier build of the views; two timers would both step num_ and
  // double the line's speed.
  stopTimer();
  timer_ = app().loop().every(seconds(stepSeconds), guarded([this] { animation1(); }));
}

void ErweimaBoard_iPhone::unload() { stopTimer(); }

void ErweimaBoard_iPhone::animation1() {
  if (!upOrdown_) {
    ++num_;
    if (num_ == lineSteps) upOrdown_ = true;
  } else {
    --num_;
    if (num_ == 0) upOrdown_ = false;
  }
  // The offset runs from 110 at num_ 0 to 390 at num_ 140, then back.
  query("#line").style("top:" + std::to_string(static_cast<int>(lineTop) + 2 * num_) + "px");
}

void ErweimaBoard_iPhone::setupCamera() {
  QrScanner* scanner = app().find<QrScanner>();
  if (!scanner || !scanner->isCameraAvailable()) {
    query("#hint").text("没有可用的摄像头，无法扫描二维码。");
    return;
  }
  if (scanner->cameraAccess() == CameraAccess::denied) {
    query("#hint").text("请在设置中允许使用相机，才能扫描二维码。");
    return;
  }
  QrScanHandlers handlers;
  handlers.found = guarded([this](const std::string& text) { codeFound(text); });
  handlers.failed = guarded([this](const std::string&) { query("#hint").text("相机无法启动，请稍后再试。"); });
  if (!scanner->start(std::move(handlers))) return;
  // Reached only when the scanner has started, so a refused start leaves the preview off.
  if (auto* camera = query("#camera").as<QrPreviewView>()) camera->start();
}

void ErweimaBoard_iPhone::codeFound(const std::string& text) {
  if (closing_) return;
  closing_ = true;
  stopCapture();
  // The callback holds the board through self, because it still uses the timer and the application
  // after the presenter may have let go.
  auto self = std::static_pointer_cast<ErweimaBoard_iPhone>(shared_from_this());
  dismiss(true, [self, text] {
    self->stopTimer();
    self->app().notifications().post(ShellNotifications::erweima, {}, Json{{"uid", text}});
  });
}

void ErweimaBoard_iPhone::backAction() {
  if (closing_) return;
  closing_ = true;
  // The capture stops at once, so no code read during the closing counts.
  stopCapture();
  auto self = std::static_pointer_cast<ErweimaBoard_iPhone>(shared_from_this());
  dismiss(true, [self] { self->stopTimer(); });
}

void ErweimaBoard_iPhone::stopCapture() {
  if (QrScanner* scanner = app().find<QrScanner>()) scanner->stop();
  if (auto* camera = query("#camera").as<QrPreviewView>()) camera->stop();
}

void ErweimaBoard_iPhone::stopTimer() {
  if (timer_) app().loop().cancel(timer_);
  // Zero means no timer, so the call from unload after a closing cancels nothing a second time.
  timer_ = 0;
}

}  // namespace qzv
