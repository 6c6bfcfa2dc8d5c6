#include "accounts/UserMessageBoard_iPhone.h"

#include "accounts/ReminderPushOptions.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserMessageActionBoard_iPhone.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Switch.h"

namespace qzv {

namespace {

// Per switch: its element, tag, the configuration field read and the type written.
struct MainSwitch {
  const char* element;
  int tag;
  const char* field;
  const char* type;
};
constexpr std::array<MainSwitch, 4> mainSwitches = {{
    {"#one", 101, "allow_msg", "allow_msg"},
    {"#two", 102, "allow_detail", "show_detail"},
    {"#three", 103, "allow_sound", "allow_sound"},
    {"#four", 104, "allow_shake", "allow_shake"},
}};

constexpr Color readTint = Color::rgb(197, 91, 239);
constexpr Color flipTint = Color::rgb(197, 92, 239);

bool isOn(const Json& record, const char* field) { return intAt(record, field).value_or(0) >= 1; }

}  // namespace

UserMessageBoard_iPhone::UserMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserMessageBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { messageManageModel_->getReminder(this); });
  handle(std::string(DELETE_VIEWS), [this](ViewSignal&) { switches_ = {}; });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("action", &UserMessageBoard_iPhone::openCategories);
  handle("STATE_CHANGED", &UserMessageBoard_iPhone::stateChanged);
  onMessage(MessageController::getReminder(), &UserMessageBoard_iPhone::handleMessage_MessageController_getReminder);
  onMessage(MessageController::editReminder(), &UserMessageBoard_iPhone::handleMessage_MessageController_editReminder);
}

UserMessageBoard_iPhone::~UserMessageBoard_iPhone() = default;

void UserMessageBoard_iPhone::load() {
  messageManageModel_ = ScreenModel::newModelWithObserver<MessageManageModel>(app(), *this);
}

void UserMessageBoard_iPhone::unload() {
  if (messageManageModel_) messageManageModel_->removeObserver(*this);
  messageManageModel_.reset();
}

void UserMessageBoard_iPhone::createViews() {
  StepNavigation::applyPage(*this, "消息通知");
  for (std::size_t i = 0; i < mainSwitches.size(); ++i) {
    View* view = query(mainSwitches[i].element).view();
    switches_[i] = std::dynamic_pointer_cast<Switch>(view ? view->shared() : nullptr);
    if (switches_[i]) switches_[i]->setTag(mainSwitches[i].tag);
  }
}

void UserMessageBoard_iPhone::openCategories(ViewSignal&) {
  auto categories = Board::make<UserMessageActionBoard_iPhone>(app());
  if (const Json* catas = member(reminderConfig_, "reminder_catas")) categories->setReminderCatas(*catas);
  stack()->push(categories, true);
}

void UserMessageBoard_iPhone::stateChanged(ViewSignal& signal) {
  auto* flipped = dynamic_cast<Switch*>(signal.source());
  if (!flipped) return;
  for (std::size_t i = 0; i < mainSwitches.size(); ++i) {
    if (flipped->tag() != mainSwitches[i].tag) continue;
    const bool on = flipped->isOn();
    app().shared<ToastCenter>().showLoading(*this);
    flipped->setOnTintColor(flipTint);
    if (i == 0) ReminderPushOptions::setNoDisturb(app(), !on);
    if (i == 1) ReminderPushOptions::setDisplayDetails(app(), on);
    messageManageModel_->editReminder({{"type", mainSwitches[i].type}, {"value", on ? 1 : 0}}, this);
    return;
  }
}

void UserMessageBoard_iPhone::handleMessage_MessageController_getReminder(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled() || message.cancelled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  tips.dismiss(*this);
  const Json& info = messageManageModel_->msgInfo();
  if (textAt(info, "msg") != "Success") return tips.showMessage(*this, textAt(info, "msgdetail"));
  reminderConfig_ = messageManageModel_->reminderConfig();

  const bool notices = isOn(reminderConfig_, "allow_msg");
  ReminderPushOptions::change(app(), !notices,
                              isOn(reminderConfig_, "allow_detail") ? std::optional<bool>(true) : std::nullopt);
  for (std::size_t i = 0; i < mainSwitches.size(); ++i) {
    if (!switches_[i] || !isOn(reminderConfig_, mainSwitches[i].field)) continue;
    switches_[i]->setOn(true);
    switches_[i]->setOnTintColor(readTint);
  }
}

void UserMessageBoard_iPhone::handleMessage_MessageController_editReminder(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (message.cancelled()) return tips.dismiss(*this);
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  tips.dismiss(*this);
  const Json& info = messageManageModel_->msgInfo();
  if (textAt(info, "msg") != "Success") tips.showMessage(*this, textAt(info, "msgdetail"));
}

}  // namespace qzv
