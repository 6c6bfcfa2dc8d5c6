// The common part of the text inputs (TextField, TextView): the text,
// placeholder, secure entry, keyboard and return-key kinds, an optional
// input view shown in place of the keyboard, and editing. A tap makes the
// input the first responder; typed text is appended at the end (the caret
// stays at the end). Signals, raised with the template owner's class:
//   "WILL_ACTIVE"   before it becomes the first responder
//   "DID_ACTIVED"   after
//   "TEXT_CHANGED"  after each change by typing
//   "RETURN"        the return key (TextField; a TextView inserts a line break)
//   "WILL_DEACTIVE" before it resigns
//   "DID_DEACTIVED" after
// With enablesReturnKeyAutomatically the return key does nothing while the
// text is empty (a "Send" key that cannot send an empty text).
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/Control.h"

#include <functional>
#include <memory>

namespace qzv {

enum class KeyboardType { standard, asciiCapable, numberPad, phonePad, decimalPad, email, url };
enum class ReturnKey { standard, done, go, next, search, send, join };

class TextInput : public Control {
 public:
  // Asked before typed text replaces the UTF-16 range [start, start + length)
  // (a deletion has empty text); returning false refuses the change.
  using ChangeFilter = std::function<bool(std::size_t start, std::size_t length, std::string_view text)>;

  TextInput();

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
  Color placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(Color color) { placeholderColor_ = color; }
  // The placeholder is drawn while the text is empty.
  bool showsPlaceholder() const { return text().empty(); }
  // Blank points before the text and the placeholder of a one-line field.
  Points textIndent() const { return textIndent_; }
  void setTextIndent(Points indent) { textIndent_ = indent; }

  bool isSecure() const { return secure_; }
  void setSecure(bool secure) { secure_ = secure; }
  // The text as drawn: one "•" per character when secure.
  std::string displayText() const;

  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKey returnKey() const { return returnKey_; }
  void setReturnKey(ReturnKey key) { returnKey_ = key; }
  bool enablesReturnKeyAutomatically() const { return autoReturnKey_; }
  void setEnablesReturnKeyAutomatically(bool on) { autoReturnKey_ = on; }
  // Whether the return key acts now: always, or with the flag above only
  // while there is text.
  bool isReturnKeyEnabled() const { return !autoReturnKey_ || !text().empty(); }

  // A view shown in place of the keyboard while editing (a wheel); null: the keyboard.
  const std::shared_ptr<View>& inputView() const { return inputView_; }
  void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }

  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  void setChangeFilter(ChangeFilter filter) { filter_ = std::move(filter); }

  bool canBecomeFirstResponder() const override { return isEnabled() && editable_; }
  void insertText(std::string_view text) override;
  void deleteBackward() override;
  // The return key: returnPressed() unless the key is disabled.
  void insertReturn() final;
  void willBecomeFirstResponder() override;
  void didBecomeFirstResponder() override;
  void willResignFirstResponder() override;
  void didResignFirstResponder() override;

 protected:
  void touchUpInside(const Touch& touch) override;
  // What the enabled return key does.
  virtual void returnPressed() = 0;
  // A typed change: asks the filter, changes the text, runs editingChanged
  // and raises "TEXT_CHANGED". Returns whether it was made.
  bool typeChange(std::size_t start, std::size_t length, std::string_view text);

 private:
  std::string placeholder_;
  Color placeholderColor_ = Color::rgb(199, 199, 205);
  Points textIndent_ = 0;
  bool secure_ = false;
  KeyboardType keyboardType_ = KeyboardType::standard;
  ReturnKey returnKey_ = ReturnKey::standard;
  bool autoReturnKey_ = false;
  std::shared_ptr<View> inputView_;
  bool editable_ = true;
  ChangeFilter filter_;
};

}  // namespace qzv
