/*
 * Maintains the view tree and builds layout, hit testing, coordinate conversion, focus and signals
 * on it. Parents hold their children by shared pointer, while children point back with a raw
 * superview_ that must be cleared whenever the link ends. The window is found by walking up to the
 * root, so focus calls do nothing in a detached tree. Changes only mark a view with
 * setNeedsLayout; the work happens when layoutIfNeeded next walks down the tree.
 */
#include "platform/ui/view/View.h"

#include "platform/ui/gesture/GestureRecognizer.h"
#include "platform/ui/layout/CssParser.h"
#include "platform/ui/layout/FrameLayout.h"
#include "platform/ui/window/Window.h"

#include <algorithm>
#include <deque>

namespace qzv {

namespace {
constexpr double kInvisibleAlpha = 0.01;
}

View::View() { declareClass("View"); }

View::~View() {
  // Children and recognizers may be held elsewhere and outlive this view, so their raw pointers to
  // it are cleared.
  for (auto& child : subviews_) child->superview_ = nullptr;
  for (auto& gesture : gestures_) gesture->attach(nullptr);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  recognizer->attach(this);
  gestures_.push_back(std::move(recognizer));
}

// Detaches the recognizer before erasing it, as the list may hold its last reference.
void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
  auto it = std::find_if(gestures_.begin(), gestures_.end(), [&](const auto& g) { return g.get() == &recognizer; });
  if (it == gestures_.end()) return;
  (*it)->attach(nullptr);
  gestures_.erase(it);
}

bool View::hasStyleClass(std::string_view name) const {
  return std::find(styleClasses_.begin(), styleClasses_.end(), name) != styleClasses_.end();
}

void View::setFrame(const Rect& frame) {
  // Moving a view without resizing it needs no new layout, since its children are placed relative
  // to it.
  bool resized = frame.width != frame_.width || frame.height != frame_.height;
  frame_ = frame;
  if (resized) {
    setNeedsLayout();
    sizeChanged();
  }
}

Rect View::bounds() const {
  Point origin = boundsOrigin();
  return {origin.x, origin.y, frame_.width, frame_.height};
}

void View::setCenter(Point center) {
  setFrame({center.x - frame_.width / 2, center.y - frame_.height / 2, frame_.width, frame_.height});
}

void View::setText(std::string text) { text_ = std::move(text); }

void View::setImage(ImageRef image) { image_ = std::move(image); }

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // A hidden view must not keep the focus, whether it holds it itself or a descendant does.
  if (hidden) endEditing();
  // Only flow children take space from their siblings.
  if (superview_ && box_.placement == Placement::flow) superview_->setNeedsLayout();
}

void View::addSubview(std::shared_ptr<View> child) { insertSubview(std::move(child), subviews_.size()); }

void View::insertSubview(std::shared_ptr<View> child, std::size_t index) {
  if (!child || child.get() == this) return;
  if (child->superview_) {
    // The shared pointer in `child` keeps the view alive while its old parent lets go.
    child->removeFromSuperview();
  }
  child->superview_ = this;
  // Limited after the removal, so within the same parent the index counts the remaining siblings:
  // moving A to index 2 in A, B, C gives B, C, A.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  setNeedsLayout();
}

std::shared_ptr<View> View::removeFromSuperview() {
  if (!superview_) return std::static_pointer_cast<View>(weak_from_this().lock());
  // Must come before the unlinking, while the window can still be reached through the superview.
  if (Window* window = this->window()) window->viewWillLeave(*this);
  View* parent = superview_;
  auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                         [this](const std::shared_ptr<View>& child) { return child.get() == this; });
  std::shared_ptr<View> self;
  if (it != parent->subviews_.end()) {
    // Takes a reference before the erase, which could otherwise destroy this view in the middle of
    // the method.
    self = *it;
    parent->subviews_.erase(it);
  }
  superview_ = nullptr;
  parent->setNeedsLayout();
  return self;
}

void View::bringSubviewToFront(View& child) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&child](const std::shared_ptr<View>& v) { return v.get() == &child; });
  if (it == subviews_.end()) return;
  // The end of the list is the front, as hitTest searches from there. Bringing A forward in A, B,
  // C gives B, C, A, with the others still in order.
  std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(View& child) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&child](const std::shared_ptr<View>& v) { return v.get() == &child; });
  if (it == subviews_.end()) return;
  // Sending C back in A, B, C gives C, A, B.
  std::rotate(subviews_.begin(), it, it + 1);
}

bool View::isDescendantOf(const View& ancestor) const {
  for (const View* view = this; view; view = view->superview_)
    if (view == &ancestor) return true;
  return false;
}

namespace {
// Searches level by level, beginning with the start view itself, so the match nearest to it wins
// over deeper ones.
template <class Match>
View* breadthFirst(View* start, Match match) {
  std::deque<View*> queue{start};
  while (!queue.empty()) {
    View* view = queue.front();
    queue.pop_front();
    if (match(*view)) return view;
    for (const auto& child : view->subviews()) queue.push_back(child.get());
  }
  return nullptr;
}
}  // namespace

View* View::viewWithTag(int tag) {
  return breadthFirst(this, [tag](const View& view) { return view.tag() == tag; });
}

View* View::findById(std::string_view id) {
  // An empty id would match the first view that has none.
  if (id.empty()) return nullptr;
  return breadthFirst(this, [id](const View& view) { return view.id() == id; });
}

// Each level takes off the view's bounds origin and adds its frame origin. For a root scroll view
// at y 20 with an offset of 100, local y 150 becomes 150 - 100 + 20 = 70.
Point View::convertToWindow(Point local) const {
  Point point = local;
  for (const View* view = this; view; view = view->superview_) {
    Point origin = view->boundsOrigin();
    point = {point.x - origin.x + view->frame_.x, point.y - origin.y + view->frame_.y};
  }
  return point;
}

Point View::convertFromWindow(Point window) const {
  // The conversion is a pure shift, so finding where (0, 0) lands is enough to undo it. In the
  // example above it lands at y -80, and window y 70 gives back 150.
  Point zero = convertToWindow({0, 0});
  return {window.x - zero.x, window.y - zero.y};
}

Rect View::frameInWindow() const {
  Point origin = boundsOrigin();
  Point topLeft = convertToWindow(origin);
  return {topLeft.x, topLeft.y, frame_.width, frame_.height};
}

bool View::pointInside(Point local) const { return bounds().contains(local); }

View* View::hitTest(Point local) {
  // Returning here rules out the whole subtree, so children of a hidden or nearly transparent view
  // get no touches either.
  if (hidden_ || !userInteraction_ || style_.opacity < kInvisibleAlpha) return nullptr;
  // Parts of children that stick out of this view cannot be hit, because the test stops here
  // first.
  if (!pointInside(local)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View& child = **it;
    Point origin = child.boundsOrigin();
    // Undoes one level of convertToWindow, taking the point into the child's own coordinates.
    Point inChild{local.x - child.frame_.x + origin.x, local.y - child.frame_.y + origin.y};
    if (View* hit = child.hitTest(inChild)) return hit;
  }
  return this;
}

bool View::becomeFirstResponder() {
  Window* window = this->window();
  if (!window || !canBecomeFirstResponder()) return false;
  return window->makeFirstResponder(*this);
}

bool View::resignFirstResponder() {
  Window* window = this->window();
  // Only the view that holds the focus itself can resign here; endEditing also covers its
  // descendants.
  if (!window || window->firstResponder() != this) return false;
  return window->resignFirstResponder();
}

bool View::isFirstResponder() const {
  Window* window = this->window();
  return window && window->firstResponder() == this;
}

bool View::endEditing() {
  Window* window = this->window();
  if (!window) return false;
  View* responder = window->firstResponder();
  if (!responder || !responder->isDescendantOf(*this)) return false;
  return window->resignFirstResponder();
}

void View::setNeedsLayout() { needsLayout_ = true; }

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the layout, so a request made while it runs survives for the next pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  // A child's layout may add or remove siblings; walk a copy.
  std::vector<std::shared_ptr<View>> children = subviews_;
  // Children are visited even when this view needed no layout, since setNeedsLayout does not mark
  // the ancestors.
  for (auto& child : children) child->layoutIfNeeded();
}

void View::layoutSubviews() { FrameLayout::layoutChildren(*this); }

void View::setTemplateStyle(StyleDeclarations declarations) {
  // Saves the state from before the template style, which restoreTemplateStyle starts from to drop
  // later inline changes.
  baseStyle_ = style_;
  baseBox_ = box_;
  baseHidden_ = hidden_;
  templateStyle_ = std::move(declarations);
  applyStyle(templateStyle_, *this);
}

bool View::applyInlineStyle(std::string_view css) {
  bool complete = true;
  StyleDeclarations declarations = CssParser::parseInline(css, &complete);
  // The parsed declarations are applied even when `complete` comes back false.
  applyStyle(declarations, *this);
  setNeedsLayout();
  if (superview_) superview_->setNeedsLayout();
  return complete;
}

void View::restoreTemplateStyle() {
  style_ = baseStyle_;
  box_ = baseBox_;
  // Goes through setHidden so that hiding also ends editing and tells the superview about the
  // changed space.
  setHidden(baseHidden_);
  applyStyle(templateStyle_, *this);
  setNeedsLayout();
  if (superview_) superview_->setNeedsLayout();
}

std::string View::signalClass() const { return signalClass_.empty() ? className() : signalClass_; }

bool View::raise(std::string name, std::any object) {
  ViewSignal signal(signalClass(), std::move(name), std::move(object));
  // The source is null for a view that no shared pointer owns.
  signal.setSource(std::static_pointer_cast<View>(weak_from_this().lock()));
  return SignalResponder::dispatch(*this, signal);
}

SignalResponder* View::nextResponder() const {
  // An owner takes precedence over the superview, so signals pass to it instead of climbing
  // further up the views.
  if (owner_) return owner_;
  return superview_;
}

Window* View::window() const {
  const View* root = this;
  while (root->superview_) root = root->superview_;
  // Only the root's window_ is read; the field is not consulted on views below it.
  return root->window_;
}

}  // namespace qzv
