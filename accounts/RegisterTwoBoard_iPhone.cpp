/*
 * Takes the member through choosing a calling code, typing a mobile number and password, and a
 * server check of that number. The load step wipes what an earlier run stored, willAppear fills in
 * the country title, next validates and sends the check, and mobileChecked stores the accepted
 * pair before pushing the following board. The boards share no objects: the values travel through
 * SettingsStore and CredentialStore, where the getRegister row of UserController reads them when
 * the account is created.
 */
#include "accounts/RegisterTwoBoard_iPhone.h"

#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/RegisterModel.h"
#include "accounts/RegisterThreeBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/TypedMobile.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/OpenAgreementPage.h"
#include "platform/core/Utf16.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

#include <utility>

namespace qzv {

RegisterTwoBoard_iPhone::RegisterTwoBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "countryButton",
         [this](ViewSignal&) { stack()->push(Board::make<PrefixBoard_iPhone>(this->app()), true); });
  handle("ruleButton", [this](ViewSignal&) { stack()->push(openBoard(this->app(), OpenAgreementPage{}), true); });
  handle(declaredClass, "next", &RegisterTwoBoard_iPhone::next);
  // A refused or failed check also drops the held password, so it stays in the board only while a
  // check is out.
  onReply(UserController::checkUserMobile, &RegisterTwoBoard_iPhone::mobileChecked,
          {.refusalText = std::string(invalidMobileTip), .whenNotAccepted = [this] { checkedPassword_.clear(); }});
}

void RegisterTwoBoard_iPhone::createViews() { StepNavigation::apply(*this, "手机注册", "3/4"); }

bool RegisterTwoBoard_iPhone::validateMobile(std::string_view number) { return TypedMobile::isMainlandMobile(number); }

void RegisterTwoBoard_iPhone::load() {
  countryText_.clear();
  auto& settings = app().shared<SettingsStore>();
  // Without this, a country or number from an abandoned registration would carry over; willAppear
  // and next treat a missing key as "use the default".
  for (const char* key : {"countryTitle", "regPid", "regMobile"}) settings.remove(key);
  app().shared<CredentialStore>().removeItem("regPsw");
  registerModel_ = &bindShared<RegisterModel>();
}

// Reads the setting again on each appearance, so a title stored while another board was on top is
// shown on return.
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
  TypedMobile phone(*this);
  std::string password = trimWhitespace(query("#secureName").text());
  auto& tips = app().shared<ToastCenter>();
  if (!phone.acceptable("手机号不能为空！")) return;
  if (password.empty()) return tips.showMessage(*this, "密码不能为空！");
  // Length is counted in UTF-16 units after trimming: "abc12" gives 5 and is refused, while three
  // emoji outside the basic plane give 6 and pass.
  if (utf16Length(password) < minimumPasswordLength) return tips.showMessage(*this, "密码不能少于6位！");
  tips.showLoading(*this);
  auto& settings = app().shared<SettingsStore>();
  std::optional<Json> pid = settings.value("regPid");
  // With no calling code chosen, "1" is used and also stored, because getRegister later takes
  // "pid" from this setting and not from the check.
  if (!pid) {
    pid = Json("1");
    settings.set("regPid", pid);
  }
  checkedPhone_ = phone.number();
  checkedPassword_ = password;
  registerModel_->checkUserMobile({{"pid", *pid}, {"mobile", checkedPhone_}}, this);
}

void RegisterTwoBoard_iPhone::mobileChecked(const ApiReply& reply) {
  // Empties the member on both paths below; the local copy is what gets stored.
  const std::string password = std::exchange(checkedPassword_, std::string());
  // A reply without a result counts as 0, hence as an invalid number.
  if (reply.result().value_or(0) == 0)
    return app().shared<ToastCenter>().showMessage(*this, std::string(invalidMobileTip));
  // Both values are stored before the push, since the next board's code request and account
  // creation read them from the stores.
  app().shared<SettingsStore>().set("regMobile", Json(checkedPhone_));
  app().shared<CredentialStore>().setItem("regPsw", password);
  stack()->push(Board::make<RegisterThreeBoard_iPhone>(app()), true);
}

}  // namespace qzv
