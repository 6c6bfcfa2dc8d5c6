/*
 * Collects the calling code and the number for the recovery and passes them on through the
 * settings, not through the next board. load drops the number of an earlier run, willAppear
 * settles the calling code, and next stores the new number only once it has been accepted.
 */
#include "accounts/ForgetBoard_iPhone.h"

#include "accounts/ForgetOneBoard_iPhone.h"
#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/TypedMobile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

ForgetBoard_iPhone::ForgetBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "countryButton",
         [this](ViewSignal&) { stack()->push(Board::make<PrefixBoard_iPhone>(this->app()), true); });
  handle(declaredClass, "next", &ForgetBoard_iPhone::next);
}

void ForgetBoard_iPhone::createViews() { StepNavigation::apply(*this, "找回密码", "1/3"); }

void ForgetBoard_iPhone::load() {
  countryText_.clear();
  app().shared<SettingsStore>().remove("regMobile");
}

void ForgetBoard_iPhone::willAppear() {
  auto& settings = app().shared<SettingsStore>();
  // Read again at each appearance, so a title changed while another board was on top shows on
  // return. The default is also written back below, so step 2 finds a "countryTitle" to display.
  countryText_ = settings.has("countryTitle") ? settings.text("countryTitle")
                                              : std::string(PrefixBoard_iPhone::defaultCountryTitle);
  // Without a stored "regPid" the value 1 is used.
  settings.set("resetPid", settings.value("regPid").value_or(Json(1)));
  settings.set("countryTitle", Json(countryText_));
  query("#countryTitle").text(countryText_);
}

void ForgetBoard_iPhone::next(ViewSignal&) {
  TypedMobile phone(*this);
  if (!phone.acceptable("手机号不能为空！", false)) return;
  app().shared<SettingsStore>().set("regMobile", Json(phone.number()));
  stack()->push(Board::make<ForgetOneBoard_iPhone>(app()), true);
}

}  // namespace qzv
