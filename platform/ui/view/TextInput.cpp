/*
 * Edits the text in UTF-16 units and reports editing and focus changes as control actions and
 * signals. insertText and deleteBackward each work out a range and pass it to typeChange, the one
 * path that asks the filter, stores the text and reports the change.
 */
#include "platform/ui/view/TextInput.h"

#include "platform/core/Utf16.h"

namespace qzv {

TextInput::TextInput() { declareClass("TextInput"); }

std::string TextInput::displayText() const {
  if (!secure_) return text();
  std::string dots;
  for (std::size_t i = 0, n = toUtf16(text()).size(); i < n; ++i) dots += "•";
  return dots;
}

bool TextInput::typeChange(std::size_t start, std::size_t length, std::string_view typed) {
  // The filter gets the range as the caller gave it, before it is limited to the text.
  if (filter_ && !filter_(start, length, typed)) return false;
  std::u16string units = toUtf16(text());
  // The start is limited first; otherwise the subtraction on the next line could wrap around to a
  // huge length.
  start = std::min(start, units.size());
  length = std::min(length, units.size() - start);
  units.replace(start, length, toUtf16(typed));
  setText(fromUtf16(units));
  // Keeps the input alive through both calls, since an action may release its last owner before
  // the signal is raised.
  auto keepAlive = weak_from_this().lock();
  sendActions(ControlEvent::editingChanged);
  raise("TEXT_CHANGED");
  return true;
}

void TextInput::insertText(std::string_view typed) {
  if (!editable_ || typed.empty()) return;
  typeChange(utf16Length(text()), 0, typed);
}

void TextInput::deleteBackward() {
  if (!editable_ || text().empty()) return;
  std::u16string units = toUtf16(text());
  std::size_t cut = 1;
  // A surrogate pair goes as one character.
  if (units.size() >= 2 && units.back() >= 0xDC00 && units.back() <= 0xDFFF) cut = 2;
  typeChange(units.size() - cut, cut, "");
}

void TextInput::insertReturn() {
  if (isReturnKeyEnabled()) returnPressed();
}

void TextInput::willBecomeFirstResponder() { raise("WILL_ACTIVE"); }

void TextInput::didBecomeFirstResponder() {
  sendActions(ControlEvent::editingDidBegin);
  raise("DID_ACTIVED");
}

void TextInput::willResignFirstResponder() { raise("WILL_DEACTIVE"); }

void TextInput::didResignFirstResponder() {
  sendActions(ControlEvent::editingDidEnd);
  raise("DID_DEACTIVED");
}

void TextInput::touchUpInside(const Touch&) {
  if (!isFirstResponder()) becomeFirstResponder();
}

}  // namespace qzv
