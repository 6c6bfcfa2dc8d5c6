/*
 * Tests a typed nickname for emptiness and weight, asks the server about it, and moves on to the
 * next step only from the reply. The name under check is held apart from the last one typed,
 * because another tap on next replaces the latter even while a check is out.
 */
#include "accounts/RegisterBoard_iPhone.h"

#include "accounts/RegisterModel.h"
#include "accounts/RegisterOneBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "common/TextWeight.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

RegisterBoard_iPhone::RegisterBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "next", &RegisterBoard_iPhone::next);
  onReply(UserController::checkUserNick, &RegisterBoard_iPhone::nickChecked, {.refusalText = std::string(nickTakenTip)});
}

void RegisterBoard_iPhone::createViews() { StepNavigation::apply(*this, "输入昵称", "1/4"); }

int RegisterBoard_iPhone::convertToInt(std::string_view text) { return qzv::convertToInt(text); }

void RegisterBoard_iPhone::load() {
  // A nickname kept by an earlier pass through this step is dropped before a new one is asked for.
  app().shared<SettingsStore>().remove("regNick");
  registerModel_ = &bindShared<RegisterModel>();
}

void RegisterBoard_iPhone::next(ViewSignal&) {
  nickName_ = trimWhitespace(query("#nickName").text());
  auto& tips = app().shared<ToastCenter>();
  if (nickName_.empty()) return tips.showMessage(*this, "昵称不能为空！");
  // "中a" weighs 2 + 1 = 3 and is refused; "中ab" weighs 4 and passes.
  if (convertToInt(nickName_) < minimumNickWeight) return tips.showMessage(*this, "昵称不能少于2个字或4个字符！");
  // One check at a time.
  if (!messagesInFlight().empty()) return;
  checkedNick_ = nickName_;
  registerModel_->checkUserNick(checkedNick_, this);
}

void RegisterBoard_iPhone::nickChecked(const ApiReply& reply) {
  // A missing result counts as 0, the answer for a taken name.
  if (reply.result().value_or(0) == 0) return app().shared<ToastCenter>().showMessage(*this, std::string(nickTakenTip));
  app().shared<SettingsStore>().set("regNick", Json(checkedNick_));
  stack()->push(Board::make<RegisterOneBoard_iPhone>(app()), true);
}

}  // namespace qzv
