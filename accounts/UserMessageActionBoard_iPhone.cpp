#include "accounts/UserMessageActionBoard_iPhone.h"

#include "accounts/ReminderPushOptions.h"
#include "accounts/StepNavigation.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Switch.h"

namespace qzv {

namespace {

// Per switch: its element, tag and category (NoticeCategory).
struct CategorySwitch {
  const char* element;
  int tag;
  int category;
};
constexpr std::array<CategorySwitch, 4> categorySwitches = {{
    {"#one", 111, 1},
    {"#two", 112, 3},
    {"#three", 113, 4},
    {"#four", 114, 5},
}};
constexpr int chatCategory = 1;

constexpr Color readTint = Color::rgb(197, 91, 239);
constexpr Color flipTint = Color::rgb(197, 92, 239);

}  // namespace

UserMessageActionBoard_iPhone::UserMessageActionBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserMessageActionBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { willAppear(); });
  handle(std::string(DELETE_VIEWS), [this](ViewSignal&) { switches_ = {}; });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("STATE_CHANGED", &UserMessageActionBoard_iPhone::stateChanged);
  onMessage(MessageController::editReminder(),
            &UserMessageActionBoard_iPhone::handleMessage_MessageController_editReminder);
}

UserMessageActionBoard_iPhone::~UserMessageActionBoard_iPhone() = default;

void UserMessageActionBoard_iPhone::load() {
  messageManageModel_ = ScreenModel::newModelWithObserver<MessageManageModel>(app(), *this);
}

void UserMessageActionBoard_iPhone::unload() {
  if (messageManageModel_) messageManageModel_->removeObserver(*this);
  messageManageModel_.reset();
}

void UserMessageActionBoard_iPhone::createViews() {
  StepNavigation::applyPage(*this, "功能提醒");
  for (std::size_t i = 0; i < categorySwitches.size(); ++i) {
    View* view = query(categorySwitches[i].element).view();
    switches_[i] = std::dynamic_pointer_cast<Switch>(view ? view->shared() : nullptr);
    if (switches_[i]) switches_[i]->setTag(categorySwitches[i].tag);
  }
}

void UserMessageActionBoard_iPhone::willAppear() {
  if (!reminderCatas_.is_array()) return;
  for (const Json& entry : reminderCatas_) {
    const Json* cata = member(entry, "reminder_cata");
    const long long category = cata ? intAt(*cata, "cata_id").value_or(0) : 0;
    const bool enabled = intAt(entry, "cata_enabled").value_or(0) >= 1;
    if (category == chatCategory) ReminderPushOptions::setNoDisturb(app(), !enabled);
    for (std::size_t i = 0; i < categorySwitches.size(); ++i) {
      if (categorySwitches[i].category != category || !enabled || !switches_[i]) continue;
      switches_[i]->setOn(true);
      switches_[i]->setOnTintColor(readTint);
    }
  }
}

void UserMessageActionBoard_iPhone::stateChanged(ViewSignal& signal) {
  auto* flipped = dynamic_cast<Switch*>(signal.source());
  if (!flipped) return;
  for (const CategorySwitch& entry : categorySwitches) {
    if (flipped->tag() != entry.tag) continue;
    const bool on = flipped->isOn();
    app().shared<ToastCenter>().showLoading(*this);
    flipped->setOnTintColor(flipTint);
    if (entry.category == chatCategory) ReminderPushOptions::setNoDisturb(app(), !on);
    messageManageModel_->editReminder(
        {{"type", "catas"}, {"catas", {{"cata_id", std::to_string(entry.category)}, {"enabled", on ? 1 : 0}}}}, this);
    return;
  }
}

void UserMessageActionBoard_iPhone::handleMessage_MessageController_editReminder(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (message.cancelled()) return tips.dismiss(*this);
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  const Json& info = messageManageModel_->msgInfo();
  if (textAt(info, "msg") == "Success") return tips.dismiss(*this);
  tips.showMessage(*this, textAt(info, "msgdetail"));
}

}  // namespace qzv
