/*
 * Keeps the placeholder and the member's text in one storage and tells them apart by content and
 * colour together. Focus takes a shown placeholder away, and finishEditing puts it back when
 * nothing else is left.
 */
#include "imadmin/EMTextView.h"

namespace qzv {

EMTextView::EMTextView() { declareClass(declaredClass); }

bool EMTextView::showsPlaceholderText() const {
  // Both tests are needed: a member's text that happens to equal the placeholder still counts as
  // text while it has another colour.
  return rawText() == placeholderText_ && style().textColor == placeholderColor_;
}

std::string EMTextView::text() const { return showsPlaceholderText() ? std::string() : rawText(); }

void EMTextView::setText(std::string text) {
  // Typed changes pass unfiltered; otherwise deleting the last character would be dropped by the
  // empty check below.
  if (typing_) {
    TextView::setText(std::move(text));
    return;
  }
  if (text.empty()) return;
  mutableStyle().textColor = contentColor_;
  TextView::setText(std::move(text));
}

void EMTextView::insertText(std::string_view text) {
  typing_ = true;
  TextView::insertText(text);
  typing_ = false;
}

void EMTextView::deleteBackward() {
  typing_ = true;
  TextView::deleteBackward();
  typing_ = false;
}

void EMTextView::setTextColor(Color color) {
  mutableStyle().textColor = color;
  contentColor_ = color;
}

void EMTextView::setPlaceholderText(std::string placeholder) {
  // The placeholder shown before is no text of the member's.
  const bool showedOld = showsPlaceholderText();
  placeholderText_ = std::move(placeholder);
  // Without this, finishEditing would compare the old placeholder with the new one, find them
  // different and keep it as the member's text.
  if (showedOld) TextView::setText("");
  finishEditing();
}

void EMTextView::didBecomeFirstResponder() {
  editing_ = true;
  if (showsPlaceholderText()) {
    mutableStyle().textColor = contentColor_;
    TextView::setText("");
  }
  TextView::didBecomeFirstResponder();
}

void EMTextView::didResignFirstResponder() {
  TextView::didResignFirstResponder();
  finishEditing();
}

void EMTextView::finishEditing() {
  editing_ = false;
  if (!rawText().empty() && !showsPlaceholderText()) {
    mutableStyle().textColor = contentColor_;
  } else {
    mutableStyle().textColor = placeholderColor_;
    TextView::setText(placeholderText_);
  }
}

}  // namespace qzv
