/*
 * Registers the "list" element with its maker and its attributes. Each attribute works in two
 * stages: a compiler checks the text and throws CssError for a bad value, then returns a Change
 * that holds the parsed value and sets it on a view later.
 */
#include "platform/ui/list/ListElements.h"

#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

namespace {

using Change = std::function<void(View&)>;

AttributeCompiler flag(void (*set)(ListView&, bool)) {
  return [set](std::string_view value) -> Change {
    std::optional<bool> on = StyleValues::flag(value);
    if (!on) throw CssError(0, "bad flag \"" + std::string(value) + "\"");
    bool chosen = *on;
    // The cast is unchecked, so the Change may only run on a ListView, which is what this
    // element's maker returns.
    return [set, chosen](View& view) { set(static_cast<ListView&>(view), chosen); };
  };
}

// Accepts values from `low` to `high`, both ends included.
AttributeCompiler number(void (*set)(ListView&, double), double low, double high) {
  return [set, low, high](std::string_view value) -> Change {
    std::optional<double> n = StyleValues::number(value);
    if (!n || *n < low || *n > high) throw CssError(0, "bad number \"" + std::string(value) + "\"");
    double chosen = *n;
    return [set, chosen](View& view) { set(static_cast<ListView&>(view), chosen); };
  };
}

}  // namespace

void addListElements(ElementKinds& kinds) {
  ElementKind list;
  Application& app = kinds.app();
  list.make = [&app](const TemplateNode&) -> std::shared_ptr<View> { return View::make<ListView>(app); };
  // The cast drops the fraction after the range check: 2.7 gives 2 lines, while 0.5 is below 1 and
  // is refused.
  list.attributes["lines"] = number([](ListView& l, double n) { l.setLineCount(static_cast<int>(n)); }, 1, ListView::maxLines);
  list.attributes["horizontal"] = flag([](ListView& l, bool on) { l.setHorizontal(on); });
  list.attributes["paging"] = flag([](ListView& l, bool on) { l.setPagingEnabled(on); });
  list.attributes["scrolls"] = flag([](ListView& l, bool on) { l.setScrollEnabled(on); });
  list.attributes["bounces"] = flag([](ListView& l, bool on) { l.setBounces(on); });
  list.attributes["animation"] = number([](ListView& l, double s) { l.setAnimationSeconds(s); }, 0, 10);
  list.holdsChildren = false;
  kinds.add("list", std::move(list));
}

}  // namespace qzv
