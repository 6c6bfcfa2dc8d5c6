#include "accounts/ForgetTwoBoard_iPhone.h"

#include "accounts/MessageCodeModel.h"
#include "accounts/PopWithTip.h"
#include "accounts/ResetModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/store/CredentialStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

ForgetTwoBoard_iPhone::ForgetTwoBoard_iPhone(Application& app) : Board(app) {
  declareClass("ForgetTwoBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { StepNavigation::apply(*this, "找回密码", "3/3", true); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle(std::string(RIGHT_TOUCHED), [this](ViewSignal&) { stack()->popToFirst(true); });
  handle("ForgetTwoBoard_iPhone", "commit", &ForgetTwoBoard_iPhone::commit);
  onMessage(UserController::getReset(), &ForgetTwoBoard_iPhone::handleMessage_UserController_getReset);
}

ForgetTwoBoard_iPhone::~ForgetTwoBoard_iPhone() = default;

void ForgetTwoBoard_iPhone::load() { reset_ = ScreenModel::newModelWithObserver<ResetModel>(app(), *this); }

void ForgetTwoBoard_iPhone::unload() {
  if (reset_) reset_->removeObserver(*this);
  reset_.reset();
}

void ForgetTwoBoard_iPhone::commit(ViewSignal&) {
  std::string password = trimWhitespace(query("#psw").text());
  std::string again = trimWhitespace(query("#pswAgain").text());
  auto& tips = app().shared<ToastCenter>();
  if (password.empty()) return tips.showMessage(*this, "新密码不能为空！");
  if (again.empty()) return tips.showMessage(*this, "确认密码不能为空！");
  if (password != again) return tips.showMessage(*this, "两次密码输入不一致！");
  app().shared<CredentialStore>().setItem("resetNpsw", password);
  reset_->reload(app().shared<MessageCodeModel>().code(), this);
}

void ForgetTwoBoard_iPhone::handleMessage_UserController_getReset(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled() || message.cancelled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  if (reset_->result() != 1) return tips.showMessage(*this, "密码修改失败！");
  PopWithTip::popToFirst(*this, "密码修改成功！");
}

}  // namespace qzv
