/*
 * Builds a modal alert's views, sizes its panel around them and reports the chosen button. The
 * button titles, their views and the indexes given to the delegate share one order, so position i
 * means the same button in all three. Views are made once by build(), while the text field comes
 * and goes with the alert style. A tap passes through clickButton(), which closes the alert before
 * it calls the delegate; the showing flag makes repeated shows, closes and clicks harmless no-ops.
 */
#include "platform/ui/dialog/AlertDialog.h"

#include "platform/core/Application.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Points kPanelWidth = 270;
constexpr Points kMargin = 16;
constexpr Points kGap = 6;
constexpr Points kFieldHeight = 30;
constexpr Points kButtonHeight = 44;
constexpr Color kButtonColor = Color::rgb(0, 122, 255);
constexpr Color kLineColor = Color::rgb(219, 219, 223);
}  // namespace

std::shared_ptr<AlertDialog> AlertDialog::make(Application& app, std::string title, std::string message,
                                               std::optional<std::string> cancelButton,
                                               std::vector<std::string> otherButtons) {
  auto alert = View::make<AlertDialog>(app, std::move(title), std::move(message), std::move(cancelButton),
                                       std::move(otherButtons));
  alert->build();
  return alert;
}

AlertDialog::AlertDialog(Application& app, std::string title, std::string message,
                         std::optional<std::string> cancelButton, std::vector<std::string> otherButtons)
    : app_(app), title_(std::move(title)), message_(std::move(message)), hasCancel_(cancelButton.has_value()) {
  declareClass("AlertDialog");
  // Pushed first so that cancel gets index 0, which cancelButtonIndex() returns as a constant.
  // With cancel "No" and others {"A", "B"} the indexes are No 0, A 1, B 2.
  if (cancelButton) buttons_.push_back(std::move(*cancelButton));
  for (auto& other : otherButtons) buttons_.push_back(std::move(other));
}

std::optional<int> AlertDialog::cancelButtonIndex() const {
  if (!hasCancel_) return std::nullopt;
  return 0;
}

std::optional<int> AlertDialog::buttonIndex(std::string_view title) const {
  // When two buttons have the same title, the lower index is returned.
  auto it = std::find(buttons_.begin(), buttons_.end(), title);
  if (it == buttons_.end()) return std::nullopt;
  return static_cast<int>(it - buttons_.begin());
}

void AlertDialog::build() {
  setId("alert");
  setBackgroundColor(Color::white(0, 0.4));
  panel_ = View::make<View>();
  panel_->setId("alertPanel");
  panel_->setBackgroundColor(Color::white(0.97));
  panel_->mutableStyle().cornerRadius = 8;
  panel_->mutableStyle().clipsToBounds = true;
  addSubview(panel_);

  titleLabel_ = View::make<Label>();
  titleLabel_->setId("alertTitle");
  titleLabel_->setText(title_);
  titleLabel_->mutableStyle().font = Font{"", 17, true};
  messageLabel_ = View::make<Label>();
  messageLabel_->setId("alertMessage");
  messageLabel_->setText(message_);
  messageLabel_->mutableStyle().font = Font{"", 13, false};
  for (const auto& label : {titleLabel_, messageLabel_}) {
    label->mutableStyle().textAlignment = TextAlignment::center;
    label->mutableStyle().numberOfLines = 0;
    label->mutableStyle().lineBreak = LineBreak::byChar;
    // An empty label stays in the panel but hidden, and layoutSubviews() skips hidden labels, so
    // it takes neither height nor gap.
    label->setHidden(label->text().empty());
    panel_->addSubview(label);
  }

  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto button = View::make<Button>();
    button->setId("alertButton" + std::to_string(i));
    button->setTitle(buttons_[i]);
    button->setTitleColor(kButtonColor);
    button->mutableStyle().font = Font{"", 17, hasCancel_ && i == 0};
    button->mutableStyle().textAlignment = TextAlignment::center;
    button->mutableStyle().borderWidth = 0.5;
    button->mutableStyle().borderColor = kLineColor;
    int index = static_cast<int>(i);
    // Captures a plain `this`, as the alert owns the button; a shared_ptr here would form a cycle
    // (alert, button, action, alert) and the alert would not be freed.
    button->addAction(ControlEvent::touchUpInside, [this, index] { clickButton(index); });
    buttonViews_.push_back(button);
    panel_->addSubview(button);
  }
}

void AlertDialog::setAlertStyle(AlertStyle style) {
  style_ = style;
  // Setting the same style twice changes nothing here: the existing field, with whatever was typed
  // into it, is kept. Going back to standard drops the field, so textField() is null again.
  if (style == AlertStyle::plainTextInput && !field_) {
    field_ = View::make<TextField>();
    field_->setId("alertField");
    field_->setBackgroundColor(Color::white(1));
    field_->mutableStyle().borderWidth = 0.5;
    field_->mutableStyle().borderColor = kLineColor;
    field_->mutableStyle().font = Font{"", 14, false};
    panel_->addSubview(field_);
  } else if (style == AlertStyle::standard && field_) {
    field_->removeFromSuperview();
    field_.reset();
  }
  setNeedsLayout();
}

void AlertDialog::show() {
  if (showing_) return;
  showing_ = true;
  setFrame(app_.shared<Screen>().bounds());
  app_.shared<Window>().addOverlay(shared());
  if (field_) field_->becomeFirstResponder();
}

void AlertDialog::dismiss() {
  if (!showing_) return;
  showing_ = false;
  endEditing();
  removeFromSuperview();
}

void AlertDialog::clickButton(int index) {
  if (!showing_ || index < 0 || index >= static_cast<int>(buttons_.size())) return;
  // The window may hold the last reference to the alert, and dismiss() gives that up. This one
  // keeps the members and the `*this` handed to the delegate valid until the call returns.
  std::shared_ptr<View> keepAlive = shared();
  // Closing first leaves showing_ false when the delegate runs, so the delegate may call show() on
  // this same alert again.
  dismiss();
  if (auto delegate = delegate_.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
}

// Stacks the parts from the top with y as the running height, then uses the final y as the panel's
// height. The panel's frame therefore has to be set last.
void AlertDialog::layoutSubviews() {
  const TextMetrics& metrics = TextMeasure::of(app_);
  Points inner = kPanelWidth - 2 * kMargin;
  Points y = kMargin;
  for (const auto& label : {titleLabel_, messageLabel_}) {
    if (label->isHidden()) continue;
    Size size = label->sizeThatFits(metrics, inner);
    label->setFrame({kMargin, y, inner, size.height});
    y += size.height + kGap;
  }
  if (field_) {
    field_->setFrame({kMargin, y, inner, kFieldHeight});
    y += kFieldHeight + kGap;
  }
  // Each part above added a gap after itself; this trades the last gap for a full margin. With a
  // single label 20 high, y goes 16, 42, 52, which leaves 16 below the label's end at 36.
  y += kMargin - kGap;
  // Two buttons share a row; one or three and more are stacked.
  if (buttonViews_.size() == 2) {
    buttonViews_[0]->setFrame({0, y, kPanelWidth / 2, kButtonHeight});
    buttonViews_[1]->setFrame({kPanelWidth / 2, y, kPanelWidth / 2, kButtonHeight});
    y += kButtonHeight;
  } else {
    // The cancel button goes last when the buttons are stacked.
    std::vector<std::shared_ptr<Button>> order = buttonViews_;
    // Rotates a copy, so buttonViews_ keeps its index order: {cancel, A, B} is laid out as A, B,
    // cancel while cancel still reports 0.
    if (hasCancel_ && order.size() > 2) std::rotate(order.begin(), order.begin() + 1, order.end());
    for (const auto& button : order) {
      button->setFrame({0, y, kPanelWidth, kButtonHeight});
      y += kButtonHeight;
    }
  }
  Rect area = bounds();
  panel_->setFrame({(area.width - kPanelWidth) / 2, (area.height - y) / 2, kPanelWidth, y});
}

}  // namespace qzv
