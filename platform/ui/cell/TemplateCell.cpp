/*
 * Fills a cell from the layout template of its class name, feeds it data and recognises taps.
 * setData() runs the data hook and then a layout pass, whose end is passed on to the subclass. The
 * touch methods share one tracking flag that links the start of a touch to its end.
 */
#include "platform/ui/cell/TemplateCell.h"

#include "platform/core/Application.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

namespace {
constexpr Points kTapSlop = 10;
}

TemplateCell::TemplateCell(Application& app) : app_(app) { declareClass("TemplateCell"); }

void TemplateCell::buildTemplate() {
  TemplateLibrary& library = app_.shared<TemplateLibrary>();
  std::shared_ptr<const LayoutTemplate> layout = templateOptional_ ? library.find(className()) : library.load(className());
  if (layout) TemplateBuilder::build(*layout, app_.shared<ElementKinds>(), *this, className());
  Size own = templateSize();
  // A frame set earlier, such as in a subclass constructor, wins: the template's size applies just
  // when both sides are zero.
  if (frame().width == 0 && frame().height == 0) setFrame({0, 0, own.width, own.height});
}

Size TemplateCell::templateSize() const {
  const BoxStyle& own = box();
  return {own.width.unit() == Length::Unit::points ? own.width.value() : 0,
          own.height.unit() == Length::Unit::points ? own.height.value() : 0};
}

void TemplateCell::setData(Json data) {
  data_ = std::move(data);
  // dataDidChange() may let go of the last owner, and the layout calls after it still use the
  // cell.
  auto keepAlive = weak_from_this().lock();
  dataDidChange();
  setNeedsLayout();
  layoutIfNeeded();
}

void TemplateCell::layoutSubviews() {
  View::layoutSubviews();
  layoutDidFinish();
}

void TemplateCell::touchBegan(const Touch&) { tracking_ = tappable_; }

void TemplateCell::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  Point local = convertFromWindow(touch.location);
  // Travel of exactly 10 still counts as a tap, 11 does not.
  if (!pointInside(local) || touch.travel() > kTapSlop) return;
  lastTap_ = local;
  tapped(local);
}

void TemplateCell::tapped(Point) { raise("TAPPED"); }

void TemplateCell::touchCancelled(const Touch&) { tracking_ = false; }

}  // namespace qzv
