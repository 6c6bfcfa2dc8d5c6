/*
 * Builds signals and their full names, and finds the source cell once, when the source is set, by
 * climbing the superviews.
 */
#include "platform/ui/signal/ViewSignal.h"

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

ViewSignal::ViewSignal(std::string className, std::string name, std::any object)
    : className_(std::move(className)), name_(std::move(name)), object_(std::move(object)) {}

std::string ViewSignal::fullName(std::string_view className, std::string_view name) {
  std::string full = "signal.";
  full.append(className).append(".").append(name);
  return full;
}

// The unchecked cast holds because setSource stores only views that passed the dynamic_cast to
// TemplateCell.
TemplateCell* ViewSignal::sourceCell() const { return static_cast<TemplateCell*>(sourceCell_.get()); }

void ViewSignal::setSource(std::shared_ptr<View> source) {
  source_ = std::move(source);
  // Cleared first, so a null source or one outside any cell does not keep the previous source's
  // cell.
  sourceCell_.reset();
  for (View* view = source_.get(); view; view = view->superview())
    if (dynamic_cast<TemplateCell*>(view)) {
      sourceCell_ = std::static_pointer_cast<View>(view->weak_from_this().lock());
      break;
    }
}

}  // namespace qzv
