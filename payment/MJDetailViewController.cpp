/*
 * Lets the user choose how many of one gift to give and reports the choice to a delegate. The gift
 * has to be set before the popup appears, because viewWillAppear fills the labels from it and
 * commit takes its id. The plus and minus signals change count_ and redraw it. Nothing here closes
 * the popup; that is left to the delegate.
 */
#include "payment/MJDetailViewController.h"

#include "payment/PopDelegate.h"
#include "platform/core/Application.h"
#include "platform/core/Money.h"
#include "platform/ui/board/ContainerView.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/query/ViewQuery.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

constexpr Color idleColor = Color::rgb(201, 206, 209);
constexpr Color activeColor = Color::rgb(200, 100, 240);
constexpr Size panelSize{260, 250};

}  // namespace

MJDetailViewController::MJDetailViewController(Application& app) : ViewController(app) {
  declareClass(declaredClass);
  handle(declaredClass, "cut", [this](ViewSignal&) { cut(); });
  handle(declaredClass, "add", [this](ViewSignal&) { add(); });
  handle(declaredClass, "cancel", [this](ViewSignal&) {
    if (PopDelegate* told = delegate()) told->cancelGiftPop();
  });
  handle(declaredClass, "commit", [this](ViewSignal&) {
    // The delegate is looked up at the moment of the signal, as it may have gone while the popup
    // was open. Two presses of plus from the start send "num" as "3".
    if (PopDelegate* told = delegate())
      told->commitGiftInfo({{"num", std::to_string(count_)}, {"gid", textAt(giftData_, "gift_id")}});
  });
}

void MJDetailViewController::setPopDelegate(PopDelegate& delegate, std::weak_ptr<SignalResponder> owner) {
  popDelegate_ = &delegate;
  delegateOwner_ = std::move(owner);
}

// The plain pointer stays set after its owner dies, so the weak one decides. An owner that was
// never set also counts as expired, which gives null.
PopDelegate* MJDetailViewController::delegate() const { return delegateOwner_.expired() ? nullptr : popDelegate_; }

std::shared_ptr<View> MJDetailViewController::loadView() {
  auto root = View::make<ContainerView>();
  const Rect screen = app().shared<Screen>().bounds();
  // Centres the panel: on a 320 by 480 screen its origin is (30, 115).
  root->setFrame({(screen.width - panelSize.width) / 2, (screen.height - panelSize.height) / 2,
                  panelSize.width, panelSize.height});
  TemplateBuilder::build(*app().shared<TemplateLibrary>().load(declaredClass), app().shared<ElementKinds>(), *root,
                         std::string(declaredClass));
  root->setOwner(this);
  return root;
}

void MJDetailViewController::viewWillAppear(bool) {
  View& root = *view();
  ViewQuery(root, "#giftName").text(textAt(giftData_, "gift_name"));
  ViewQuery(root, "#image").imageUrl(textAt(giftData_, "gift_img"));
  ViewQuery(root, "#price").text(Money::yuanTextAt(giftData_, "gift_price"));
  setMinusEnabled(false);
  showCount();
}

// Minus stays enabled until it is pressed at 1.
void MJDetailViewController::cut() {
  // Keeps the count from falling below 1: from 2 a press gives 1, and the next press leaves it
  // there and disables the button.
  if (count_ < 2) setMinusEnabled(false);
  else --count_;
  showCount();
}

void MJDetailViewController::add() {
  // After a plus the count is at least 2, so there is something to take off again.
  setMinusEnabled(true);
  ++count_;
  showCount();
}

void MJDetailViewController::showCount() {
  View& root = *view();
  ViewQuery(root, "#number").text(std::to_string(count_));
}

void MJDetailViewController::setMinusEnabled(bool enabled) {
  // The title colour is changed together with the enabled state so that the two agree; without
  // such a button in the layout nothing happens.
  if (auto* minus = ViewQuery(*view(), "#cutButton").as<Button>()) {
    minus->setEnabled(enabled);
    minus->setTitleColor(enabled ? activeColor : idleColor);
  }
}

}  // namespace qzv
