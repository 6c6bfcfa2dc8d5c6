/*
 * Builds a pin from three subviews in a fixed 120 by 40 frame: a stem, a round head over it and a
 * title below. Placing works by the tip, so a caller need not know the frame, and selection
 * changes only the head's colour.
 */
#include "platform/ui/map/MapPinView.h"

#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

constexpr Points kWidth = 120;
constexpr Points kHead = 14;
constexpr Points kStem = 10;
constexpr Points kTipY = kHead + kStem;
constexpr Points kTitleHeight = 14;
constexpr Color kPin = Color::rgb(226, 61, 48);
constexpr Color kSelectedPin = Color::rgb(197, 92, 239);

}  // namespace

MapPinView::MapPinView(const PointAnnotation& annotation) : id_(annotation.id) {
  declareClass("MapPinView");
  setUserInteractionEnabled(false);
  auto stem = View::make<View>();
  // The stem runs from y 12 to 24, where the tip is; its top 2 points lie under the head, which is
  // added later and covers them.
  stem->setFrame({kWidth / 2 - 1, kHead - 2, 2, kStem + 2});
  stem->setBackgroundColor(Color::rgb(90, 90, 90));
  addSubview(stem);
  head_ = View::make<View>();
  head_->setFrame({(kWidth - kHead) / 2, 0, kHead, kHead});
  head_->setBackgroundColor(kPin);
  head_->mutableStyle().cornerRadius = kHead / 2;
  head_->mutableStyle().borderWidth = 1.5;
  head_->mutableStyle().borderColor = Color::white(1);
  addSubview(head_);
  title_ = View::make<Label>();
  title_->setFrame({0, kTipY + 2, kWidth, kTitleHeight});
  title_->mutableStyle().font = Font{"", 10, false};
  title_->mutableStyle().textColor = Color::rgb(40, 40, 40);
  title_->mutableStyle().textAlignment = TextAlignment::center;
  title_->setText(annotation.title);
  title_->setHidden(annotation.title.empty());
  addSubview(title_);
  setFrame({0, 0, kWidth, kTipY + 2 + kTitleHeight});
}

const std::string& MapPinView::title() const { return title_->text(); }

// With the tip 60 points in and 24 down, the point (100, 100) gives the frame origin (40, 76);
// tip() reverses this.
void MapPinView::placeTip(Point point) { setFrame({point.x - kWidth / 2, point.y - kTipY, kWidth, frame().height}); }

Point MapPinView::tip() const { return {frame().x + kWidth / 2, frame().y + kTipY}; }

void MapPinView::setSelected(bool selected) {
  selected_ = selected;
  head_->setBackgroundColor(selected ? kSelectedPin : kPin);
}

}  // namespace qzv
