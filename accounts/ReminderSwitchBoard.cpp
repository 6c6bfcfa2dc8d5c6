/*
 * Binds four template switches to tags and turns a flip into one server edit. createViews looks
 * the switches up and tags them, stateChanged finds the index by tag, and the derived board's
 * flipped supplies the change to send.
 */
#include "accounts/ReminderSwitchBoard.h"

#include "common/PageLook.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/ui/view/Switch.h"

namespace qzv {

namespace {

constexpr std::array<const char*, ReminderSwitchBoard::switchCount> elements = {"#one", "#two", "#three", "#four"};
constexpr Color readTint = Color::rgb(197, 91, 239);
constexpr Color flipTint = Color::rgb(197, 92, 239);

}  // namespace

ReminderSwitchBoard::ReminderSwitchBoard(Application& app, std::string title, std::array<int, switchCount> tags)
    : Board(app), title_(std::move(title)), tags_(tags) {
  declareClass(declaredClass);
  handle("STATE_CHANGED", &ReminderSwitchBoard::stateChanged);
  // Nothing is left to do on success, but the reply still has to be registered for this board to
  // receive it.
  onReply(MessageController::editReminder, [](const ApiReply&) {});
  messageManageModel_ = &bindOwn<MessageManageModel>();
}

void ReminderSwitchBoard::createViews() {
  PageLook::apply(*this, title_);
  for (std::size_t i = 0; i < switchCount; ++i) {
    View* view = query(elements[i]).view();
    // A missing element, or one that is not a Switch, leaves a null entry, which showOn skips.
    switches_[i] = std::dynamic_pointer_cast<Switch>(view ? view->shared() : nullptr);
    if (switches_[i]) switches_[i]->setTag(tags_[i]);
  }
}

void ReminderSwitchBoard::deleteViews() { switches_ = {}; }

void ReminderSwitchBoard::showOn(std::size_t index) {
  if (!switches_[index]) return;
  switches_[index]->setOn(true);
  switches_[index]->setOnTintColor(readTint);
}

void ReminderSwitchBoard::stateChanged(ViewSignal& signal) {
  auto* flippedSwitch = dynamic_cast<Switch*>(signal.source());
  if (!flippedSwitch) return;
  for (std::size_t i = 0; i < switchCount; ++i) {
    // The source is matched by tag, so tags must differ: with duplicates the lower index would
    // win.
    if (flippedSwitch->tag() != tags_[i]) continue;
    // The switch has already moved, so this is the new state.
    const bool on = flippedSwitch->isOn();
    showLoading();
    flippedSwitch->setOnTintColor(flipTint);
    messageManageModel_->editReminder(flipped(i, on), this);
    return;
  }
}

}  // namespace qzv
