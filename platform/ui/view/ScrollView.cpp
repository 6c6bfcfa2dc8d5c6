/*
 * Turns finger drags into content offsets and brings the content to rest when the finger lifts.
 * touchBegan records the starting offset and position, touchMoved works out each offset from that
 * start, and endDrag asks settleOffset where to stop. Offsets then go through setContentOffset,
 * which either stores them at once or hands the move to the window's Animator. notify reports each
 * stage to the subclass hook and then to the listeners.
 */
#include "platform/ui/view/ScrollView.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/window/Window.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {
// Beyond the range the content moves this much of the finger's way.
constexpr double kRubberBand = 0.5;
// A paging drag of this part of a page turns the page.
constexpr double kPageTurn = 0.2;
}  // namespace

ScrollView::ScrollView() {
  declareClass("ScrollView");
  mutableStyle().clipsToBounds = true;
}

void ScrollView::layoutSubviews() {
  // The base layout runs first because the extent below is read from the children's frames.
  View::layoutSubviews();
  if (contentSizeSet_) return;
  Size extent;
  for (const auto& child : subviews()) {
    extent.width = std::max(extent.width, child->frame().maxX());
    extent.height = std::max(extent.height, child->frame().maxY());
  }
  contentSize_ = extent;
}

Point ScrollView::minimumOffset() const { return {-inset_.left, -inset_.top}; }

// Content 500 high with a bottom inset of 20 in a frame 200 high gives 500 + 20 - 200 = 320.
// Shorter content gives the minimum, which leaves no range and keeps the clamps in settleOffset
// valid.
Point ScrollView::maximumOffset() const {
  Point minimum = minimumOffset();
  return {std::max(minimum.x, contentSize_.width + inset_.right - frame().width),
          std::max(minimum.y, contentSize_.height + inset_.bottom - frame().height)};
}

bool ScrollView::horizontal() const { return contentSize_.width > frame().width; }

int ScrollView::currentPage() const {
  if (horizontal()) return frame().width > 0 ? static_cast<int>(std::lround(offset_.x / frame().width)) : 0;
  return frame().height > 0 ? static_cast<int>(std::lround(offset_.y / frame().height)) : 0;
}

void ScrollView::notify(ScrollEvent event) {
  // Holds the view until the loop ends, since a handler may release its last owner.
  auto keepAlive = weak_from_this().lock();
  scrollEvent(event);
  // Walks a copy, as a listener that adds another one would change the vector during the loop.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener(*this, event);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  Window* window = this->window();
  if (animated && window) {
    auto self = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    if (self) {
      std::weak_ptr<ScrollView> ref = self;
      window->app().shared<Animator>().run(
          Animation({.duration = seconds(settleSeconds), .curve = AnimationCurve::easeOut})
              .contentOffset(self, offset)
              .onComplete([ref](bool finished) {
                // An animation that reports itself unfinished raises no didEndScrolling.
                if (auto scroll = ref.lock(); scroll && finished) scroll->notify(ScrollEvent::didEndScrolling);
              }));
      return;
    }
  }
  if (offset == offset_) return;
  offset_ = offset;
  notify(ScrollEvent::didScroll);
}

void ScrollView::touchBegan(const Touch& touch) {
  dragging_ = false;
  dragStartOffset_ = offset_;
  dragStartTouch_ = touch.location;
}

void ScrollView::touchMoved(const Touch& touch) {
  if (!scrollEnabled_) return;
  // The drag starts with the first move, so a touch that never moves raises no drag events.
  if (!dragging_) {
    dragging_ = true;
    notify(ScrollEvent::willBeginDragging);
  }
  Point minimum = minimumOffset();
  Point maximum = maximumOffset();
  // With a start of 10, a move of 50 and a low end of 0, the wanted offset is -40: the content
  // goes to -20 when it bounces and stays at 0 when it does not.
  auto follow = [this](double start, double moved, double low, double high) {
    double wanted = start - moved;
    if (wanted < low) return bounces_ ? low + (wanted - low) * kRubberBand : low;
    if (wanted > high) return bounces_ ? high + (wanted - high) * kRubberBand : high;
    return wanted;
  };
  Point moved = touch.location - dragStartTouch_;
  Point next = offset_;
  if (horizontal()) next.x = follow(dragStartOffset_.x, moved.x, minimum.x, maximum.x);
  else next.y = follow(dragStartOffset_.y, moved.y, minimum.y, maximum.y);
  setContentOffset(next);
}

void ScrollView::touchEnded(const Touch&) {
  if (dragging_) endDrag();
}

void ScrollView::touchCancelled(const Touch&) {
  if (dragging_) endDrag();
}

Point ScrollView::settleOffset() const {
  Point minimum = minimumOffset();
  Point maximum = maximumOffset();
  Point target{std::clamp(offset_.x, minimum.x, maximum.x), std::clamp(offset_.y, minimum.y, maximum.y)};
  if (!paging_) return target;
  bool wide = horizontal();
  double page = wide ? frame().width : frame().height;
  // A view without a size has no pages, and dividing by it below would be meaningless.
  if (page <= 0) return target;
  double start = wide ? dragStartOffset_.x : dragStartOffset_.y;
  double now = wide ? offset_.x : offset_.y;
  double startPage = std::round(start / page);
  double moved = (now - start) / page;
  // Counted from the page where the drag began, so one drag turns at most one page. With pages of
  // 300, a drag from 300 to 370 moves 0.23 of a page and turns from page 1 to page 2.
  double turned = moved > kPageTurn ? startPage + 1 : moved < -kPageTurn ? startPage - 1 : startPage;
  double last = std::max(0.0, std::ceil((wide ? contentSize_.width : contentSize_.height) / page) - 1);
  double settled = std::clamp(turned, 0.0, last) * page;
  if (wide) target.x = settled;
  else target.y = settled;
  return target;
}

void ScrollView::endDrag() {
  // Cleared before the event, so handlers already see isDragging() as false.
  dragging_ = false;
  notify(ScrollEvent::didEndDragging);
  Point target = settleOffset();
  if (target == offset_) {
    notify(ScrollEvent::didEndScrolling);
    return;
  }
  if (window()) {
    // The animation's completion raises didEndScrolling here; without a window it is raised below.
    setContentOffset(target, true);
    return;
  }
  setContentOffset(target);
  notify(ScrollEvent::didEndScrolling);
}

}  // namespace qzv
