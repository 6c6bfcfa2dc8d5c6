/*
 * Draws the section titles as equal strips and turns a touch's height into a title index for the
 * jump callback. Touch-down and drag both go through jumpTo, which remembers the last index, so
 * resting on one title reports it once. Layout and indexAt divide the height by the same title
 * count, so the strip drawn is the strip hit.
 */
#include "platform/ui/table/TableIndexBar.h"

#include "platform/ui/gesture/PanGesture.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

TableIndexBar::TableIndexBar(std::function<void(int)> jump) : jump_(std::move(jump)) {
  declareClass("TableIndexBar");
  setId("sectionIndex");
  // A drag along the bar is the bar's, not the table's scrolling.
  addGestureRecognizer(std::make_shared<PanGesture>([this](GestureRecognizer& pan) { jumpTo(pan.location().y); }));
}

void TableIndexBar::setTitles(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  for (const auto& title : titles_) {
    auto label = View::make<Label>();
    label->setText(title);
    label->mutableStyle().font = Font{"", 11, true};
    label->mutableStyle().textAlignment = TextAlignment::center;
    label->mutableStyle().textColor = color_;
    addSubview(label);
  }
  setNeedsLayout();
}

void TableIndexBar::setTitleColor(Color color) {
  color_ = color;
  for (const auto& child : subviews()) child->mutableStyle().textColor = color;
}

// With 26 titles over 260 points a strip is 10 high: y 57 gives 5, y 300 gives 25, y -3 gives 0.
// No titles or no height gives -1.
int TableIndexBar::indexAt(Points y) const {
  if (titles_.empty() || frame().height <= 0) return -1;
  Points step = frame().height / static_cast<Points>(titles_.size());
  return std::clamp(static_cast<int>(y / step), 0, static_cast<int>(titles_.size()) - 1);
}

void TableIndexBar::layoutSubviews() {
  if (titles_.empty()) return;
  Points step = frame().height / static_cast<Points>(titles_.size());
  for (std::size_t i = 0; i < subviews().size(); ++i)
    subviews()[i]->setFrame({0, step * static_cast<Points>(i), frame().width, step});
}

void TableIndexBar::jumpTo(Points y) {
  int index = indexAt(y);
  if (index < 0 || index == last_) return;
  last_ = index;
  if (jump_) jump_(index);
}

void TableIndexBar::touchBegan(const Touch& touch) {
  // Forgetting the last index lets a new touch on the same title jump again.
  last_ = -1;
  jumpTo(convertFromWindow(touch.location).y);
}

}  // namespace qzv
