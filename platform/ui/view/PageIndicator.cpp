/*
 * Keeps the current page within the page count, and hides or shows the indicator as that count
 * changes.
 */
#include "platform/ui/view/PageIndicator.h"

#include <algorithm>

namespace qzv {

PageIndicator::PageIndicator() { declareClass("PageIndicator"); }

void PageIndicator::setNumberOfPages(int pages) {
  pages_ = std::max(pages, 0);
  // Clamps again for the new count: on page 4 of 5, a change to 3 pages gives page 2.
  setCurrentPage(current_);
  applySinglePageRule();
}

void PageIndicator::setCurrentPage(int page) { current_ = std::clamp(page, 0, std::max(pages_ - 1, 0)); }

void PageIndicator::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  applySinglePageRule();
}

void PageIndicator::applySinglePageRule() {
  bool single = hidesForSinglePage_ && pages_ <= 1;
  if (single && !isHidden()) {
    // Remembers that this rule did the hiding, so a view hidden by other code is not shown again
    // here.
    hiddenForSinglePage_ = true;
    setHidden(true);
  } else if (!single && hiddenForSinglePage_) {
    hiddenForSinglePage_ = false;
    setHidden(false);
  }
}

void PageIndicator::touchUpInside(const Touch& touch) {
  int before = current_;
  bool right = convertFromWindow(touch.location).x >= frame().width / 2;
  setCurrentPage(current_ + (right ? 1 : -1));
  // A tap past the first or last page is clamped back and reports nothing.
  if (current_ == before) return;
  auto keepAlive = weak_from_this().lock();
  sendActions(ControlEvent::valueChanged);
  raise("VALUE_CHANGED");
}

}  // namespace qzv
