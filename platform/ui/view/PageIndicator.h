// A page indicator: one dot per page, the current one in its own colour.
// With hidesForSinglePage it hides itself while there is at most one page
// and shows again when pages are added. A tap on the left or right half
// moves one page, runs the valueChanged actions and raises "VALUE_CHANGED".
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/Control.h"

namespace qzv {

class PageIndicator : public Control {
 public:
  PageIndicator();
  ViewKind kind() const override { return ViewKind::pageIndicator; }

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  // Clamped to [0, numberOfPages - 1].
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);

  Color dotColor() const { return dotColor_; }
  void setDotColor(Color color) { dotColor_ = color; }
  Color currentDotColor() const { return currentDotColor_; }
  void setCurrentDotColor(Color color) { currentDotColor_ = color; }

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  void applySinglePageRule();

  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  bool hiddenForSinglePage_ = false;
  Color dotColor_ = Color::white(1, 0.5);
  Color currentDotColor_ = Color::white(1);
};

}  // namespace qzv
