#include "platform/ui/camera/QrPreviewView.h"

#include "platform/core/Application.h"
#include "platform/device/QrScanner.h"
#include "platform/ui/view/ImageView.h"

namespace qzv {

namespace {
constexpr Color kSurface = Color::rgb(31, 31, 36);
constexpr Color kVeil = Color::black();
constexpr double kVeilAlpha = 0.55;
}  // namespace

QrPreviewView::QrPreviewView(Application& app) : app_(app), picture_(View::make<ImageView>()) {
  declareClass("QrPreviewView");
  setBackgroundColor(kSurface);
  mutableStyle().clipsToBounds = true;
  setUserInteractionEnabled(false);
  picture_->mutableStyle().contentMode = ContentMode::aspectFill;
  addSubview(picture_);
  for (auto& part : veil_) {
    part = View::make<View>();
    part->setBackgroundColor(kVeil);
    part->setAlpha(kVeilAlpha);
    addSubview(part);
  }
  placeVeil();
}

void QrPreviewView::start() {
  refresh();
  if (timer_) return;
  // The timer holds the view weakly and ends itself once the view is gone,
  // so that no destructor reaches the loop: the view may go while the loop
  // itself is torn down (a board kept alive by a timer of its own).
  auto id = std::make_shared<TimerId>();
  std::weak_ptr<SignalResponder> weak = weak_from_this();
  MainLoop& loop = app_.loop();
  timer_ = *id = loop.every(seconds(refreshSeconds), [weak, id, &loop] {
    if (auto self = std::static_pointer_cast<QrPreviewView>(weak.lock())) self->refresh();
    else loop.cancel(*id);
  });
}

void QrPreviewView::stop() {
  if (!timer_) return;
  // The capture may have taken a picture since the last refresh (the one with the code).
  refresh();
  app_.loop().cancel(timer_);
  timer_ = 0;
}

void QrPreviewView::setScanSquare(std::optional<Rect> square) {
  scanSquare_ = square;
  placeVeil();
}

void QrPreviewView::sizeChanged() {
  picture_->setFrame({0, 0, frame().width, frame().height});
  placeVeil();
}

void QrPreviewView::refresh() {
  QrScanner* scanner = app_.find<QrScanner>();
  std::filesystem::path frame = scanner ? scanner->currentFrame() : std::filesystem::path();
  if (frame == frame_) return;
  frame_ = std::move(frame);
  picture_->setImage(frame_.empty() ? ImageRef{} : ImageRef::file(frame_.string()));
}

void QrPreviewView::placeVeil() {
  Points width = frame().width, height = frame().height;
  Rect square = scanSquare_.value_or(Rect{0, 0, width, height});
  Points top = std::clamp(square.y, 0.0, height), bottom = std::clamp(square.maxY(), top, height);
  Points left = std::clamp(square.x, 0.0, width), right = std::clamp(square.maxX(), left, width);
  veil_[0]->setFrame({0, 0, width, top});
  veil_[1]->setFrame({0, bottom, width, height - bottom});
  veil_[2]->setFrame({0, top, left, bottom - top});
  veil_[3]->setFrame({right, top, width - right, bottom - top});
}

}  // namespace qzv
