// A multi-line text view whose placeholder is its own text in the
// placeholder colour: text() reads "" while the placeholder shows. Editing
// clears a shown placeholder and types in the content colour; ending the
// edit (or setting a placeholder) shows the placeholder again when nothing
// of the member's own is left.
//
// Owned by its superview. Main-loop thread only.
#pragma once

#include "platform/ui/view/TextView.h"

#include <string>

namespace qzv {

class EMTextView : public TextView {
 public:
  static constexpr std::string_view declaredClass = "EMTextView";
  static constexpr Color defaultPlaceholderColor = {0.667, 0.667, 0.667, 1};

  EMTextView();

  // "" while the placeholder shows, otherwise the raw text.
  std::string text() const;
  // The raw text, with the placeholder when it shows.
  const std::string& rawText() const { return TextView::text(); }
  // A non-empty text shows in the content colour; "" changes nothing.
  void setText(std::string text) override;
  // Sets the colour and keeps it as the content colour.
  void setTextColor(Color color);
  Color contentColor() const { return contentColor_; }
  Color textColor() const { return style().textColor; }

  const std::string& placeholderText() const { return placeholderText_; }
  void setPlaceholderText(std::string placeholder);
  Color placeholderTextColor() const { return placeholderColor_; }
  void setPlaceholderTextColor(Color color) { placeholderColor_ = color; }
  bool showsPlaceholderText() const;
  bool isEditing() const { return editing_; }

  void insertText(std::string_view text) override;
  void deleteBackward() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  void finishEditing();

  Color contentColor_ = Color::black();
  Color placeholderColor_ = defaultPlaceholderColor;
  std::string placeholderText_;
  bool editing_ = false;
  // Typing goes through setText too, and may empty the view.
  bool typing_ = false;
};

}  // namespace qzv
