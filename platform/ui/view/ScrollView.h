// A scroll view: a window of its bounds' size on content of contentSize.
// Its children are placed in content coordinates and drawn shifted by
// -contentOffset (boundsOrigin()). contentInset widens the scrollable
// range: the offset runs from (-inset.left, -inset.top) to
// (contentSize + inset.bottom/right - bounds size), at least the minimum.
//
// Dragging (touches the window hands over once a finger moves) scrolls;
// beyond the range the content follows at half speed and springs back when
// released. A paging scroll view settles on whole pages of its bounds' size.
// Subclasses (lists) and listeners learn of scrolling through the events.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <vector>

namespace qzv {

enum class ScrollEvent {
  didScroll,          // the offset changed
  willBeginDragging,  // a finger started to drag the content
  didEndDragging,     // the finger let go
  didEndScrolling,    // the content came to rest after a drag or an animated scroll
};

class ScrollView : public View {
 public:
  using Listener = std::function<void(ScrollView&, ScrollEvent)>;
  static constexpr double settleSeconds = 0.25;

  ScrollView();
  ViewKind kind() const override { return ViewKind::scrollView; }
  Point boundsOrigin() const override { return offset_; }

  // The content's size: as set, else (template scroll views) the extent of
  // the children after each layout.
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size) {
    contentSize_ = size;
    contentSizeSet_ = true;
  }
  Point contentOffset() const { return offset_; }
  // Moves the content; animated over settleSeconds on the window's loop
  // (at once when not in a window). Not limited to the range.
  void setContentOffset(Point offset, bool animated = false);
  EdgeInsets contentInset() const { return inset_; }
  void setContentInset(EdgeInsets inset) { inset_ = inset; }
  // The range of the offset (see above).
  Point minimumOffset() const;
  Point maximumOffset() const;
  void scrollToTop(bool animated = false) { setContentOffset(minimumOffset(), animated); }

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  // The page the offset is on (paging views): horizontal when the content is
  // wider than the bounds, else vertical.
  int currentPage() const;
  bool isDragging() const { return dragging_; }

  // Listens to the scroll events after the earlier listeners.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  void layoutSubviews() override;
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

 protected:
  // Told first of every event (subclasses), then the listeners.
  virtual void scrollEvent(ScrollEvent) {}
  void notify(ScrollEvent event);
  // Where a released drag settles: the nearest page in the drag's
  // direction for paging views, else the offset within the range.
  virtual Point settleOffset() const;

 private:
  bool horizontal() const;
  void endDrag();

  Size contentSize_;
  bool contentSizeSet_ = false;
  Point offset_;
  EdgeInsets inset_;
  bool scrollEnabled_ = true;
  bool paging_ = false;
  bool bounces_ = true;
  bool dragging_ = false;
  Point dragStartOffset_;
  Point dragStartTouch_;
  std::vector<Listener> listeners_;
};

}  // namespace qzv
