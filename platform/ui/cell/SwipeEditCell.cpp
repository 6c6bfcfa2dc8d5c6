#include "platform/ui/cell/SwipeEditCell.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

SwipeEditCell::SwipeEditCell(Application& app, Names names) : TemplateCell(app), names_(std::move(names)) {
  declareClass("SwipeEditCell");
  handle(names_.deleteSignal, [this](ViewSignal&) { raise(names_.raisedSignal, data()); });
}

TemplateCell* SwipeEditCell::innerCell() { return query("#" + names_.innerId).as<TemplateCell>(); }

void SwipeEditCell::load() {
  for (SwipeDirection direction : {SwipeDirection::left, SwipeDirection::right})
    addGestureRecognizer(std::make_shared<SwipeGesture>(
        [this](GestureRecognizer& gesture) { handleSwipeFrom(static_cast<SwipeGesture&>(gesture).direction()); },
        direction));
  query("#" + names_.deleteSignal).hide();
}

void SwipeEditCell::dataDidChange() {
  if (open_ && data() != shownData_) slide(false);
  shownData_ = data();
  if (TemplateCell* inner = innerCell()) inner->setData(data());
}

void SwipeEditCell::handleSwipeFrom(SwipeDirection direction) {
  if (direction == SwipeDirection::left && !open_) slide(true);
  if (direction == SwipeDirection::right && open_) slide(false);
}

void SwipeEditCell::slide(bool open) {
  TemplateCell* inner = innerCell();
  if (!inner) return;
  open_ = open;
  if (open) query("#" + names_.deleteSignal).show();
  std::weak_ptr<View> self = shared();
  app().shared<Animator>().run(Animation({.duration = seconds(slideSeconds)})
                                   .frame(inner->shared(), innerFrame(open))
                                   .onComplete([this, self](bool finished) {
                                     if (finished && !self.expired() && !open_) query("#" + names_.deleteSignal).hide();
                                   }));
}

Rect SwipeEditCell::innerFrame(bool open) const {
  return {open ? -revealWidth : 0, 0, bounds().width, bounds().height};
}

void SwipeEditCell::layoutDidFinish() {
  TemplateCell* inner = innerCell();
  if (inner && !app().shared<Animator>().isAnimating(*inner)) inner->setFrame(innerFrame(open_));
}

}  // namespace qzv
