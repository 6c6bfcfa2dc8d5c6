/*
 * Builds a tip as a small view tree (mask, bubble, label and, for loading, a spinner), lays it
 * over a board and takes it down by timer, by replacement or on destruction. Both kinds are built
 * in show(), which first removes the tip before it. Timed removals go through remove(), which
 * compares the id it was given with the tip now held. The readers go through current(), so they
 * agree that a tip whose board has died does not count.
 */
#include "platform/ui/tips/ToastCenter.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Points kMaxTextWidth = 200;
constexpr Points kPadding = 12;
constexpr Points kSpinnerSide = 37;
constexpr Points kGap = 8;
}  // namespace

struct ToastCenter::Tip {
  std::uint64_t id = 0;
  TipKind kind = TipKind::message;
  std::string text;
  ViewController* owner = nullptr;
  std::weak_ptr<SignalResponder> ownerRef;
  std::shared_ptr<View> mask;
  TimerId timer = 0;
};

ToastCenter::ToastCenter(Application& app) : app_(app) {}

ToastCenter::~ToastCenter() {
  if (tip_) {
    // The timer's callback holds a bare `this`, so it must not outlive the center. No signal is
    // raised on this path.
    app_.loop().cancel(tip_->timer);
    tip_->mask->removeFromSuperview();
  }
}

void ToastCenter::showMessage(ViewController& owner, std::string text) { show(owner, TipKind::message, std::move(text)); }

void ToastCenter::showLoading(ViewController& owner, std::string text) { show(owner, TipKind::loading, std::move(text)); }

void ToastCenter::show(ViewController& owner, TipKind kind, std::string text) {
  if (tip_) remove(tip_->id);

  auto mask = View::make<View>();
  mask->setId("toastMask");
  const std::shared_ptr<View>& host = owner.view();
  // Starts at the host's bounds origin, not at 0,0, so the mask still covers what shows when the
  // bounds are shifted.
  mask->setFrame({host->boundsOrigin().x, host->boundsOrigin().y, host->frame().width, host->frame().height});
  // A loading tip takes the board's touches; a message tip lets them through.
  mask->setUserInteractionEnabled(kind == TipKind::loading);

  auto bubble = View::make<View>();
  bubble->setBackgroundColor(Color::white(0, 0.8));
  bubble->mutableStyle().cornerRadius = 8;
  auto label = View::make<Label>();
  label->setId("toastText");
  label->setText(text);
  label->mutableStyle().font = Font{"", 14, false};
  label->mutableStyle().textColor = Color::white(1);
  label->mutableStyle().textAlignment = TextAlignment::center;
  label->mutableStyle().numberOfLines = 0;
  label->mutableStyle().lineBreak = LineBreak::byChar;
  // Must follow the style settings above: sizeThatFits() reads the font and line breaking from the
  // label.
  Size textSize = label->sizeThatFits(TextMeasure::of(app_), kMaxTextWidth);

  Points top = kPadding;
  // A loading text 56 wide gives max(56, 37) + 24 = 80, raised to 100 below; the spinner then sits
  // at x = 31.5 and the label starts at 12 + 37 + 8 = 57. A message of that width stays at 80.
  Points width = std::max(textSize.width, kind == TipKind::loading ? kSpinnerSide : 0) + 2 * kPadding;
  if (kind == TipKind::loading) {
    width = std::max(width, Points{100});
    auto spinner = View::make<ActivitySpinner>();
    spinner->setSpinnerStyle(SpinnerStyle::whiteLarge);
    spinner->setFrame({(width - kSpinnerSide) / 2, top, kSpinnerSide, kSpinnerSide});
    spinner->startAnimating();
    bubble->addSubview(spinner);
    top += kSpinnerSide + kGap;
  }
  label->setFrame({kPadding, top, width - 2 * kPadding, textSize.height});
  bubble->addSubview(label);
  Points height = top + textSize.height + kPadding;
  Rect area = mask->frame();
  bubble->setFrame({(area.width - width) / 2, (area.height - height) / 2, width, height});
  mask->addSubview(bubble);
  host->addSubview(mask);

  tip_ = std::make_unique<Tip>();
  tip_->id = nextId_++;
  tip_->kind = kind;
  tip_->text = std::move(text);
  tip_->owner = &owner;
  // The weak reference tells whether the board still lives; the raw pointer beside it serves to
  // compare boards.
  tip_->ownerRef = owner.weak_from_this();
  tip_->mask = std::move(mask);
  if (kind == TipKind::message) {
    std::uint64_t id = tip_->id;
    // The id is captured by value, so a timer that fires after a replacement finds another id and
    // removes nothing.
    tip_->timer = app_.loop().after(seconds(messageSeconds), [this, id] { remove(id); });
  }
}

void ToastCenter::dismiss(ViewController& owner) {
  // The expired check matters because a new board may be allocated at a dead one's address and
  // would then compare equal.
  if (!tip_ || tip_->kind != TipKind::loading || tip_->owner != &owner || tip_->ownerRef.expired()) return;
  std::uint64_t id = tip_->id;
  // A repeated dismiss restarts the wait: calls at 0 s and 0.2 s remove the tip at 0.5 s.
  app_.loop().cancel(tip_->timer);
  tip_->timer = app_.loop().after(seconds(dismissSeconds), [this, id] { remove(id); });
}

void ToastCenter::remove(std::uint64_t id) {
  if (!tip_ || tip_->id != id) return;
  // Empties tip_ before the signal goes out, so the board's handler already finds no tip shown and
  // can show another.
  std::unique_ptr<Tip> gone = std::move(tip_);
  app_.loop().cancel(gone->timer);
  gone->mask->removeFromSuperview();
  if (gone->kind != TipKind::message) return;
  if (auto owner = gone->ownerRef.lock()) {
    ViewSignal signal{std::string(declaredClass), std::string(MESSAGE_TIP_DISAPPEARED)};
    owner->receive(signal);
  }
}

const ToastCenter::Tip* ToastCenter::current() const {
  return tip_ && !tip_->ownerRef.expired() ? tip_.get() : nullptr;
}

std::optional<TipKind> ToastCenter::kind() const {
  if (const Tip* tip = current()) return tip->kind;
  return std::nullopt;
}

std::string ToastCenter::text() const {
  const Tip* tip = current();
  return tip ? tip->text : std::string();
}

ViewController* ToastCenter::owner() const {
  const Tip* tip = current();
  return tip ? tip->owner : nullptr;
}

}  // namespace qzv
