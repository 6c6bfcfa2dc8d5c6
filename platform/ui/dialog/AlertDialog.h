// A modal alert over the whole window: an optional title, a message, the
// buttons, optionally a one-line text field (plainTextInput), and a tag to
// tell a screen's alerts apart (View::tag). Button indexes: the cancel
// button is 0 when there is one, the other buttons follow in their order.
// A tap on a button closes the alert, then tells the delegate (if any, and
// if still alive) the button's index. A dimming backdrop takes every touch
// outside the panel while the alert shows.
//
//   auto alert = AlertDialog::make(app(), "提示", "退出登录", "确定", {"取消"});
//   alert->setTag(1);
//   alert->setDelegate(*this);  // a board that is an AlertDialogDelegate
//   alert->show();
//
// The window keeps a shown alert (as an overlay) until it closes. Made with
// AlertDialog::make; main-loop thread only.
#pragma once

#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Button;
class Label;
class TextField;

enum class AlertStyle { standard, plainTextInput };

class AlertDialog : public View {
 public:
  // `cancelButton` absent: no cancel button, the others start at index 0.
  static std::shared_ptr<AlertDialog> make(Application& app, std::string title, std::string message,
                                           std::optional<std::string> cancelButton,
                                           std::vector<std::string> otherButtons);

  AlertDialog(Application& app, std::string title, std::string message, std::optional<std::string> cancelButton,
              std::vector<std::string> otherButtons);

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  // Every button title, by index.
  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  std::optional<int> cancelButtonIndex() const;
  // The index of the button titled `title`, or nullopt.
  std::optional<int> buttonIndex(std::string_view title) const;

  // Tells `delegate` the chosen index; D is an AlertDialogDelegate owned by a shared_ptr (a board).
  template <class D>
  void setDelegate(D& delegate) {
    setDelegate(std::weak_ptr<AlertDialogDelegate>(
        std::static_pointer_cast<D>(delegate.shared_from_this())));
  }
  void setDelegate(std::weak_ptr<AlertDialogDelegate> delegate) { delegate_ = std::move(delegate); }

  AlertStyle alertStyle() const { return style_; }
  // Set before show(); plainTextInput adds a text field above the buttons.
  void setAlertStyle(AlertStyle style);
  // The text field of a plainTextInput alert, or null.
  TextField* textField() const { return field_.get(); }

  // Shows the alert over everything in the window.
  void show();
  bool isShowing() const { return showing_; }
  // As a tap on button `index`: closes, then tells the delegate. Ignored
  // for an index out of range or an alert not showing.
  void clickButton(int index);
  // Closes without telling the delegate.
  void dismiss();

  void layoutSubviews() override;

 private:
  void build();

  Application& app_;
  std::string title_;
  std::string message_;
  bool hasCancel_;
  std::vector<std::string> buttons_;
  std::weak_ptr<AlertDialogDelegate> delegate_;
  AlertStyle style_ = AlertStyle::standard;
  bool showing_ = false;
  std::shared_ptr<View> panel_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::shared_ptr<TextField> field_;
  std::vector<std::shared_ptr<Button>> buttonViews_;
};

}  // namespace qzv
