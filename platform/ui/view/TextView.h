// A multi-line text view with a placeholder (see TextInput); the return key
// types a line break, which the change filter may refuse (a chat input
// sends instead). The text is laid out inside the insets below, in the
// style's font and line breaking, with the caret after its end.
//
// Scrolling is off at first: a text taller than the view runs on below it
// and is cut. Turned on, the text moves up by contentOffset(), and after
// every change of the text or of the view's size the offset follows the
// caret so that it stays in view. Heights are measured by the TextMetrics
// given with setTextMetrics, else by the one of the window's Application;
// with neither nothing is measured (no content height, no scrolling).
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/TextInput.h"

namespace qzv {

class TextMetrics;

class TextView : public TextInput {
 public:
  // Room between the view's edges and its text.
  static constexpr Points insetTop = 8;
  static constexpr Points insetBottom = 8;
  static constexpr Points insetSide = 5;

  TextView();
  ViewKind kind() const override { return ViewKind::textView; }

  // Sets the text; a scrolling view then shows the caret.
  void setText(std::string text) override;

  // The measurement to use; not owned, it must outlive the view (null: the window's).
  void setTextMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
  // The width the lines break at: the view's width less the side insets.
  Points textWidth() const;
  // The height the text needs at the view's width with the top and bottom
  // insets (an empty text takes one line); 0 when nothing can measure.
  Points contentHeight() const;

  bool isScrollEnabled() const { return scrollEnabled_; }
  // Turning scrolling on shows the caret; turning it off puts the text back at the top.
  void setScrollEnabled(bool enabled);
  // How far the text is moved up: 0 up to maximumContentOffset().
  Points contentOffset() const { return offset_; }
  // The content height less the view's height, at least 0.
  Points maximumContentOffset() const;
  // Moves the text to `offset`, kept within the range; only while scrolling is on.
  void setContentOffset(Points offset);

 protected:
  void returnPressed() override;
  void sizeChanged() override;

 private:
  const TextMetrics* metrics() const;
  void keepCaretInView();

  const TextMetrics* metrics_ = nullptr;
  bool scrollEnabled_ = false;
  Points offset_ = 0;
};

}  // namespace qzv
