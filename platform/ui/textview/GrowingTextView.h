// A multi-line text input that grows with its text from minNumberOfLines
// up to maxNumberOfLines, with a placeholder. Beyond the maximum the inner
// TextView scrolls (TextView's scrolling), keeping the caret in view. The
// screen may set the inner view's return key and scroll-indicator insets.
// Callbacks: willChangeHeight with the new height, before the view takes
// it (the input bar moves first); shouldReturn for the return key (true
// lets it type a line break, false keeps it out); didChange after every
// change of the text.
//
// Owned by its superview (View::make<GrowingTextView>(app)). Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv {

class Application;
class TextView;

class GrowingTextView : public View {
 public:
  static constexpr Points textInset = 8;  // above and below the text

  explicit GrowingTextView(Application& app);

  TextView& internalTextView() const { return *inner_; }
  int maxNumberOfLines() const { return maxLines_; }
  void setMaxNumberOfLines(int lines);
  int minNumberOfLines() const { return minLines_; }
  void setMinNumberOfLines(int lines);
  void setPlaceholder(std::string placeholder);
  const std::string& placeholder() const;
  // The inner view's indicator insets (drawn scroll bar position).
  EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(EdgeInsets insets) { indicatorInsets_ = insets; }

  // text() is the inner view's text. Sets it (no didChange) and fits the height.
  void setText(std::string text) override;
  void clearText() { setText(""); }
  // The number of lines the text takes now (at least 1).
  int lineCount() const;
  // The height the view wants for its text within the line limits.
  Points fittingHeight() const;

  bool becomeInputFocus();
  bool resignInputFocus();

  void setWillChangeHeight(std::function<void(GrowingTextView&, Points)> callback) { willChangeHeight_ = std::move(callback); }
  void setShouldReturn(std::function<bool(GrowingTextView&)> callback) { shouldReturn_ = std::move(callback); }
  void setDidChange(std::function<void(GrowingTextView&)> callback) { didChange_ = std::move(callback); }

  void layoutSubviews() override;

 protected:
  void sizeChanged() override;

 private:
  Points lineHeight() const;
  void fitHeight();

  Application& app_;
  std::shared_ptr<TextView> inner_;
  int maxLines_ = 3;
  int minLines_ = 1;
  EdgeInsets indicatorInsets_;
  std::function<void(GrowingTextView&, Points)> willChangeHeight_;
  std::function<bool(GrowingTextView&)> shouldReturn_;
  std::function<void(GrowingTextView&)> didChange_;
};

}  // namespace qzv
