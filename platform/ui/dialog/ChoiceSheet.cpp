/*
 * Presents a bottom sheet of choices and passes the chosen one on. Choices and their buttons are
 * kept in two parallel lists that addChoice() extends together, so one index serves both. Both
 * ways of showing set the frame, attach the sheet and end in slideIn(), which marks it as showing.
 * Every way of closing goes through close(), which only detaches; choose() and dismiss() then do
 * the notifying, and the showing flag stops either from running twice for one showing.
 */
#include "platform/ui/dialog/ChoiceSheet.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Points kRowHeight = 44;
constexpr Points kCancelGap = 6;
constexpr Points kTitlePadding = 12;
constexpr Color kDestructive = Color::rgb(255, 59, 48);
constexpr Color kNormal = Color::rgb(0, 122, 255);
}  // namespace

std::shared_ptr<ChoiceSheet> ChoiceSheet::make(Application& app, std::string title) {
  auto sheet = View::make<ChoiceSheet>(app, std::move(title));
  sheet->build();
  return sheet;
}

ChoiceSheet::ChoiceSheet(Application& app, std::string title) : app_(app), title_(std::move(title)) {
  declareClass("ChoiceSheet");
}

void ChoiceSheet::build() {
  setId("choiceSheet");
  setBackgroundColor(Color::white(0, 0.4));
  panel_ = View::make<View>();
  panel_->setId("choicePanel");
  addSubview(panel_);
  titleLabel_ = View::make<Label>();
  titleLabel_->setId("choiceTitle");
  titleLabel_->setText(title_);
  titleLabel_->setHidden(title_.empty());
  titleLabel_->mutableStyle().font = Font{"", 13, false};
  titleLabel_->mutableStyle().textAlignment = TextAlignment::center;
  titleLabel_->mutableStyle().numberOfLines = 0;
  panel_->addSubview(titleLabel_);
}

int ChoiceSheet::addChoice(std::string title, std::string signal, ChoiceRole role) {
  // A second cancel choice is added as a normal one, so that cancelIndex() has a single answer and
  // layout sets just one row apart.
  if (role == ChoiceRole::cancel && cancelIndex()) role = ChoiceRole::normal;
  int index = static_cast<int>(choices_.size());
  auto button = View::make<Button>();
  button->setId("choice" + std::to_string(index));
  button->setTitle(title);
  button->mutableStyle().font = Font{"", 18, role == ChoiceRole::cancel};
  button->mutableStyle().textAlignment = TextAlignment::center;
  // The captured index stays right because choices are appended and not removed or reordered.
  button->addAction(ControlEvent::touchUpInside, [this, index] { choose(index); });
  buttons_.push_back(button);
  panel_->addSubview(button);
  choices_.push_back({std::move(title), std::move(signal), role});
  setNeedsLayout();
  return index;
}

std::optional<int> ChoiceSheet::choiceIndex(std::string_view title) const {
  for (std::size_t i = 0; i < choices_.size(); ++i)
    if (choices_[i].title == title) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> ChoiceSheet::cancelIndex() const {
  for (std::size_t i = 0; i < choices_.size(); ++i)
    if (choices_[i].role == ChoiceRole::cancel) return static_cast<int>(i);
  return std::nullopt;
}

void ChoiceSheet::showIn(View& host) {
  if (showing_) return;
  // Starts at the host's bounds origin, not at zero, so the visible part is covered: a host 480
  // high with its origin at y 200 gets a sheet from 200 to 680.
  setFrame({host.boundsOrigin().x, host.boundsOrigin().y, host.frame().width, host.frame().height});
  host.addSubview(shared());
  slideIn();
}

void ChoiceSheet::showInWindow() {
  if (showing_) return;
  setFrame(app_.shared<Screen>().bounds());
  app_.shared<Window>().addOverlay(shared());
  slideIn();
}

void ChoiceSheet::slideIn() {
  showing_ = true;
  setNeedsLayout();
  // Layout must run before the slide, because it computes the panel's resting frame. The panel is
  // then moved down by its own height and animated back: in a sheet 480 high, a panel of 139 rests
  // at y 341 and starts at 480, just below the edge.
  layoutIfNeeded();
  Rect shown = panel_->frame();
  panel_->setFrame(shown.offsetBy(0, shown.height));
  app_.shared<Animator>().run(
      Animation({.duration = seconds(slideSeconds), .curve = AnimationCurve::easeOut}).frame(panel_, shown));
}

void ChoiceSheet::close() {
  showing_ = false;
  removeFromSuperview();
}

void ChoiceSheet::choose(int index) {
  if (!showing_ || index < 0 || index >= static_cast<int>(choices_.size())) return;
  // close() may drop the last owner, and the choice, delegate and callback read below are members
  // of this sheet.
  std::shared_ptr<View> keepAlive = shared();
  close();
  const Choice& choice = choices_[static_cast<std::size_t>(index)];
  // The owner is held weakly, so a signal whose owner is gone is skipped, while the delegate and
  // the close callback still get their turn.
  if (!choice.signal.empty())
    if (auto owner = owner_.lock()) {
      ViewSignal signal(owner->className(), choice.signal);
      SignalResponder::dispatch(*owner, signal);
    }
  if (auto delegate = delegate_.lock()) delegate->choiceSheetClickedButtonAtIndex(*this, index);
  if (onClose_) onClose_();
}

void ChoiceSheet::dismiss() {
  if (!showing_) return;
  std::shared_ptr<View> keepAlive = shared();
  close();
  if (onClose_) onClose_();
}

void ChoiceSheet::touchEnded(const Touch& touch) {
  // A finger lifted outside the sheet's own bounds is not a tap on the backdrop.
  if (!pointInside(convertFromWindow(touch.location))) return;
  if (std::optional<int> cancel = cancelIndex()) choose(*cancel);
}

// Colours are applied here and not when buttons are made, so the style in force at layout time
// covers choices added before it was set. slideIn() forces a layout on each showing.
void ChoiceSheet::layoutSubviews() {
  bool dark = style_ == ChoiceSheetStyle::blackTranslucent;
  panel_->setBackgroundColor(dark ? Color::white(0.1, 0.9) : Color::white(0.9));
  Points width = frame().width;
  Points y = 0;
  if (!titleLabel_->isHidden()) {
    titleLabel_->mutableStyle().textColor = dark ? Color::white(0.8) : Color::white(0.45);
    Size size = titleLabel_->sizeThatFits(TextMeasure::of(app_), width - 2 * kTitlePadding);
    titleLabel_->setFrame({kTitlePadding, kTitlePadding, width - 2 * kTitlePadding, size.height});
    y = size.height + 2 * kTitlePadding;
  }
  std::optional<int> cancel = cancelIndex();
  // Places row i at the current y and moves y on by the row height plus a half-point separator, so
  // the order of calls is the order on screen.
  auto place = [&](std::size_t i) {
    Button& button = *buttons_[i];
    ChoiceRole role = choices_[i].role;
    button.setBackgroundColor(dark ? Color::white(0.2) : Color::white(1));
    button.setTitleColor(role == ChoiceRole::destructive ? kDestructive : dark ? Color::white(1) : kNormal);
    button.setFrame({0, y, width, kRowHeight});
    y += kRowHeight + 0.5;
  };
  // The cancel row is held back and placed after the others, whatever its index, so adding it
  // first does not put it on top.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (!cancel || static_cast<int>(i) != *cancel) place(i);
  if (cancel) {
    y += kCancelGap;
    place(static_cast<std::size_t>(*cancel));
  }
  // Takes off the separator after the last row; max() keeps an empty sheet at 0. Two choices plus
  // cancel without a title: 89 after two rows, 95 with the gap, 139.5 after cancel, so the height
  // is 139.
  Points height = std::max<Points>(0, y - 0.5);
  panel_->setFrame({0, frame().height - height, width, height});
}

}  // namespace qzv
