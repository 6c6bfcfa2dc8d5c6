// A node of the view tree: the one thing screens are made of and the
// renderer draws. A view has an id ("#name" in templates and queries),
// style classes, a numeric tag, a frame in its parent's coordinates, a
// resolved style (ViewStyle), a text and a picture, hidden and
// touch-enabled flags, and its children in drawing order (later children
// in front). The kinds are small subclasses; kind() tells the renderer
// which one it draws:
//
//   view          a plain box: background, border, corners, background picture
//   label         text in the style's font, colour, alignment, line breaking
//   image         a picture fitted by the style's content mode and caps
//   button        per-state titles and pictures; raises its signal on touch-up-inside
//   textField     one-line text input (secure entry, placeholder, keyboard type)
//   textView      multi-line text input with a placeholder
//   switchControl on/off switch
//   slider        a value on a track
//   spinner       activity indicator, hidden while stopped
//   pageIndicator dots for pages, the current one highlighted
//   scrollView    a window on larger content: children are in content
//                 coordinates and drawn shifted by -contentOffset
//   progressBar   a bar filled to a fraction
//
// Drawing contract for the renderer: a view is drawn at frame() inside its
// superview, shifted by the superview's boundsOrigin() (a scroll view's
// content offset); not at all when hidden; with style().opacity multiplied
// down the tree; rotated by rotation() about its centre; children are cut
// at the bounds when style().clipsToBounds. Background colour, then
// background picture, then the kind's own content, then the border, then
// the children.
//
// Owned by its superview (shared_ptr); the root views by their board, cell
// or window. Main-loop thread only.
#pragma once

#include "platform/ui/layout/BoxStyle.h"
#include "platform/ui/layout/StyleDeclaration.h"
#include "platform/ui/signal/SignalResponder.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/ImageRef.h"
#include "platform/ui/view/Touch.h"
#include "platform/ui/view/ViewStyle.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class GestureRecognizer;
class Window;

enum class ViewKind {
  view,
  label,
  image,
  button,
  textField,
  textView,
  switchControl,
  slider,
  spinner,
  pageIndicator,
  scrollView,
  progressBar,
};

class View : public SignalResponder {
 public:
  View();
  ~View() override;

  // Makes a view of kind T (any View subclass) owned by a shared_ptr.
  template <class T = View, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
  }
  std::shared_ptr<View> shared() { return std::static_pointer_cast<View>(shared_from_this()); }

  virtual ViewKind kind() const { return ViewKind::view; }

  // --- identity
  const std::string& id() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }
  const std::vector<std::string>& styleClasses() const { return styleClasses_; }
  void setStyleClasses(std::vector<std::string> classes) { styleClasses_ = std::move(classes); }
  bool hasStyleClass(std::string_view name) const;
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // --- geometry, in points
  const Rect& frame() const { return frame_; }
  // Sets the frame; a new size makes the view lay its children out again.
  void setFrame(const Rect& frame);
  // The view's own coordinate space: origin boundsOrigin(), the frame's size.
  Rect bounds() const;
  // Where the view's own coordinates start (a scroll view's content offset).
  virtual Point boundsOrigin() const { return {}; }
  Point center() const { return frame_.center(); }
  void setCenter(Point center);
  // Rotation about the centre, radians, clockwise on screen.
  double rotation() const { return rotation_; }
  void setRotation(double radians) { rotation_ = radians; }

  // --- look
  const ViewStyle& style() const { return style_; }
  // The style to change in place; the caller relays out when it changed a size.
  ViewStyle& mutableStyle() { return style_; }
  double alpha() const { return style_.opacity; }
  void setAlpha(double alpha) { style_.opacity = alpha; }
  void setBackgroundColor(std::optional<Color> color) { style_.backgroundColor = color; }

  // --- content. Kinds that show no text or picture keep them unused.
  const std::string& text() const { return text_; }
  virtual void setText(std::string text);
  const ImageRef& image() const { return image_; }
  virtual void setImage(ImageRef image);

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool isUserInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }

  // --- the tree
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adds `child` in front of the others, taking it from its old superview.
  void addSubview(std::shared_ptr<View> child);
  void insertSubview(std::shared_ptr<View> child, std::size_t index);
  // Takes the view out of its superview; returns it so the caller may keep it.
  std::shared_ptr<View> removeFromSuperview();
  void bringSubviewToFront(View& child);
  void sendSubviewToBack(View& child);
  bool isDescendantOf(const View& ancestor) const;  // true for the view itself
  // The first view of the subtree (breadth first, this one included) with the tag.
  View* viewWithTag(int tag);
  // The first view of the subtree (breadth first, this one included) with the id.
  View* findById(std::string_view id);

  // --- coordinates
  Point convertToWindow(Point local) const;
  Point convertFromWindow(Point window) const;
  // The frame in window coordinates.
  Rect frameInWindow() const;

  // --- hit testing: the deepest visible, touch-enabled view at `local` (in
  // this view's own coordinates), front-most first; null when none. Hidden,
  // transparent (alpha < 0.01) and touch-disabled views and their subtrees
  // are never hit, nor are points outside a view's bounds.
  virtual View* hitTest(Point local);
  virtual bool pointInside(Point local) const;

  // --- touches, delivered by the window to the view it hit
  virtual void touchBegan(const Touch&) {}
  virtual void touchMoved(const Touch&) {}
  virtual void touchEnded(const Touch&) {}
  virtual void touchCancelled(const Touch&) {}

  // --- gestures: recognisers that watch the touches on this view and inside it
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

  // --- editing
  virtual bool canBecomeFirstResponder() const { return false; }
  // Makes this view the window's first responder (the one that gets typed
  // keys). False when it cannot be or is not in a window.
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder when it is this view or inside it.
  bool endEditing();
  // Key input for the first responder: text typed, backspace, return.
  virtual void insertText(std::string_view) {}
  virtual void deleteBackward() {}
  virtual void insertReturn() {}
  // Around first-responder changes (text inputs raise their signals here).
  virtual void willBecomeFirstResponder() {}
  virtual void didBecomeFirstResponder() {}
  virtual void willResignFirstResponder() {}
  virtual void didResignFirstResponder() {}

  // --- layout
  const BoxStyle& box() const { return box_; }
  // The box to change in place; call setNeedsLayout() on the superview after.
  BoxStyle& mutableBox() { return box_; }
  // Marks the view to lay its children out at the next layoutIfNeeded().
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays out every marked view of the subtree, parents before children.
  void layoutIfNeeded();
  // Places the children: by default the template layout of the children
  // whose box is not manual (BoxStyle), within this view's bounds.
  virtual void layoutSubviews();

  // --- template style
  // The declarations the template gave this view (rules, then its style attribute).
  const StyleDeclarations& templateStyle() const { return templateStyle_; }
  // Keeps the current look and box as the base, then applies `declarations`
  // (the template builder's call).
  void setTemplateStyle(StyleDeclarations declarations);
  // Applies CSS declarations ("bottom:50px; color:#fff") to this view and
  // relays out its superview. A declaration that does not parse is skipped;
  // returns false when any was skipped.
  bool applyInlineStyle(std::string_view css);
  // Re-applies the template style over the default look, dropping inline changes.
  void restoreTemplateStyle();

  // --- signals
  // The class the signals this view raises carry: the template owner's for
  // template elements, else the view's own class.
  virtual std::string signalClass() const;
  void setSignalClass(std::string className) { signalClass_ = std::move(className); }
  // The name a control raises for its main action (a button's "commit").
  const std::string& signalName() const { return signalName_; }
  void setSignalName(std::string name) { signalName_ = std::move(name); }
  // Raises signal `name` from this view: offered to this view first, then
  // bubbling up the superviews to the owning board. Returns whether handled.
  bool raise(std::string name, std::any object = {});
  // The owner when set (a board's root view goes to its board), else the superview.
  SignalResponder* nextResponder() const override;
  // For root views of boards (and title views): where signals go after them.
  void setOwner(SignalResponder* owner) { owner_ = owner; }
  SignalResponder* owner() const { return owner_; }

  // --- window
  // The window this view is shown in, or null.
  Window* window() const;
  // Set by the window on its root view only.
  void attachToWindow(Window* window) { window_ = window; }

 protected:
  // Called when the frame's size changed.
  virtual void sizeChanged() {}

 private:
  std::string id_;
  std::vector<std::string> styleClasses_;
  int tag_ = 0;
  Rect frame_;
  double rotation_ = 0;
  ViewStyle style_;
  BoxStyle box_;
  StyleDeclarations templateStyle_;
  ViewStyle baseStyle_;
  BoxStyle baseBox_;
  bool baseHidden_ = false;
  std::string text_;
  ImageRef image_;
  bool hidden_ = false;
  bool userInteraction_ = true;
  bool needsLayout_ = true;
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
  std::string signalClass_;
  std::string signalName_;
  SignalResponder* owner_ = nullptr;
  Window* window_ = nullptr;
};

}  // namespace qzv
