#include "accounts/RegisterTwoBoard_iPhone.h"

#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/RegisterModel.h"
#include "accounts/RegisterThreeBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/OpenAgreementPage.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

#include <utility>

namespace qzv {

RegisterTwoBoard_iPhone::RegisterTwoBoard_iPhone(Application& app) : Board(app) {
  declareClass("RegisterTwoBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { StepNavigation::apply(*this, "手机注册", "3/4"); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { willAppear(); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("RegisterTwoBoard_iPhone", "countryButton",
         [this](ViewSignal&) { stack()->push(Board::make<PrefixBoard_iPhone>(this->app()), true); });
  handle("ruleButton", [this](ViewSignal&) { stack()->push(openBoard(this->app(), OpenAgreementPage{}), true); });
  handle("RegisterTwoBoard_iPhone", "next", &RegisterTwoBoard_iPhone::next);
  onMessage(UserController::checkUserMobile(), &RegisterTwoBoard_iPhone::handleMessage_UserController_checkUserMobile);
}

bool RegisterTwoBoard_iPhone::validateMobile(std::string_view number) { return TextPattern::isMainlandMobile(number); }

std::optional<std::string> RegisterTwoBoard_iPhone::mobileProblem(std::string_view number, std::string_view emptyTip) {
  if (number.empty()) return std::string(emptyTip);
  if (!validateMobile(number)) return "手机号码格式有误！";
  return std::nullopt;
}

void RegisterTwoBoard_iPhone::load() {
  countryText_.clear();
  auto& settings = app().shared<SettingsStore>();
  for (const char* key : {"countryTitle", "regPid", "regMobile"}) settings.remove(key);
  app().shared<CredentialStore>().removeItem("regPsw");
  registerModel_ = &ScreenModel::modelWithObserver<RegisterModel>(app(), *this);
}

void RegisterTwoBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(registerModel_)) registerModel_->removeObserver(*this);
  registerModel_ = nullptr;
}

void RegisterTwoBoard_iPhone::willAppear() {
  auto& settings = app().shared<SettingsStore>();
  if (settings.has("countryTitle")) {
    countryText_ = settings.text("countryTitle");
  } else {
    countryText_ = std::string(PrefixBoard_iPhone::defaultCountryTitle);
    settings.set("countryTitle", Json(countryText_));
  }
  query("#countryTitle").text(countryText_);
}

void RegisterTwoBoard_iPhone::next(ViewSignal&) {
  std::string phone = trimWhitespace(query("#phoneName").text());
  std::string password = trimWhitespace(query("#secureName").text());
  auto& tips = app().shared<ToastCenter>();
  if (auto problem = mobileProblem(phone, "手机号不能为空！")) return tips.showMessage(*this, *problem);
  if (password.empty()) return tips.showMessage(*this, "密码不能为空！");
  if (utf16Length(password) < minimumPasswordLength) return tips.showMessage(*this, "密码不能少于6位！");
  tips.showLoading(*this);
  auto& settings = app().shared<SettingsStore>();
  std::optional<Json> pid = settings.value("regPid");
  if (!pid) {
    pid = Json("1");
    settings.set("regPid", pid);
  }
  checkedPhone_ = phone;
  checkedPassword_ = password;
  registerModel_->checkUserMobile({{"pid", *pid}, {"mobile", phone}}, this);
}

void RegisterTwoBoard_iPhone::handleMessage_UserController_checkUserMobile(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  const std::string password = std::exchange(checkedPassword_, std::string());
  auto& tips = app().shared<ToastCenter>();
  if (!message.succeeded()) {
    tips.dismiss(*this);
    if (message.failed()) tips.showMessage(*this, "网络错误！");
    return;
  }
  if (textAt(registerModel_->msgInfo(), "msg") != "Success") return tips.showMessage(*this, "手机号码无效！");
  tips.dismiss(*this);
  if (registerModel_->result().value_or(0) == 0) return tips.showMessage(*this, "手机号码无效！");
  app().shared<SettingsStore>().set("regMobile", Json(checkedPhone_));
  app().shared<CredentialStore>().setItem("regPsw", password);
  stack()->push(Board::make<RegisterThreeBoard_iPhone>(app()), true);
}

}  // namespace qzv
