/*
 * Finds one view by a path of ids when constructed, then forwards reads and changes to it. Each
 * access locks the weak reference afresh, so a view destroyed after the search behaves like one
 * that was never found. Setters return the query itself, which keeps a chain going even without a
 * match.
 */
#include "platform/ui/query/ViewQuery.h"

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/view/Control.h"

namespace qzv {

ViewQuery::ViewQuery(View& root, std::string_view selector) {
  std::vector<std::string> steps = StyleValues::words(selector);
  // An empty selector matches nothing, not the root.
  View* current = steps.empty() ? nullptr : &root;
  for (const std::string& step : steps) {
    // For "#row #title" the root is searched for row, then row for title. A step without "#", a
    // bare "#" or a failed search leaves view_ empty, so a partly matched path never yields the
    // view reached so far.
    if (!current || step.size() < 2 || step.front() != '#') return;
    current = current->findById(std::string_view(step).substr(1));
  }
  if (current) view_ = std::static_pointer_cast<View>(current->weak_from_this().lock());
}

// The lock ends on return, so the pointer does not keep the view alive; use sharedAs to hold on to
// it.
View* ViewQuery::view() const { return view_.lock().get(); }

ViewQuery& ViewQuery::text(std::string text) {
  if (View* v = view()) v->setText(std::move(text));
  return *this;
}

ViewQuery& ViewQuery::image(std::string name) {
  if (View* v = view()) v->setImage(ImageRef::bundle(std::move(name)));
  return *this;
}

ViewQuery& ViewQuery::imageUrl(std::string address) {
  if (View* v = view()) v->setImage(ImageRef::remote(std::move(address)));
  return *this;
}

ViewQuery& ViewQuery::imageFile(std::string path) {
  if (View* v = view()) v->setImage(ImageRef::file(std::move(path)));
  return *this;
}

ViewQuery& ViewQuery::picture(std::shared_ptr<const Image> picture) {
  if (View* v = view()) v->setImage(ImageRef::memory(std::move(picture)));
  return *this;
}

ViewQuery& ViewQuery::data(Json data) {
  if (auto* cell = as<TemplateCell>()) cell->setData(std::move(data));
  return *this;
}

ViewQuery& ViewQuery::show() { return hidden(false); }

ViewQuery& ViewQuery::hide() { return hidden(true); }

ViewQuery& ViewQuery::hidden(bool hidden) {
  if (View* v = view()) v->setHidden(hidden);
  return *this;
}

ViewQuery& ViewQuery::enable(bool enabled) {
  if (auto* control = as<Control>()) control->setEnabled(enabled);
  return *this;
}

ViewQuery& ViewQuery::style(std::string_view css) {
  if (View* v = view()) v->applyInlineStyle(css);
  return *this;
}

ViewQuery& ViewQuery::restoreStyle() {
  if (View* v = view()) v->restoreTemplateStyle();
  return *this;
}

std::string ViewQuery::text() const {
  View* v = view();
  return v ? v->text() : std::string();
}

// A missing view counts as hidden, so false means that a view exists and is not itself hidden.
bool ViewQuery::isHidden() const {
  View* v = view();
  return !v || v->isHidden();
}

Rect ViewQuery::frame() const {
  View* v = view();
  return v ? v->frame() : Rect{};
}

}  // namespace qzv
