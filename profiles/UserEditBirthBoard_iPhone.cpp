/*
 * Edits the birthday through a date wheel that stands in for the keyboard of the age field.
 * willAppear loads the stored values, activating the field builds the wheel and lifts the page
 * clear of it, and each turn recomputes age and sign and writes all three pending settings
 * together. The constructor clears those settings, so they exist only if the wheel was turned
 * during this visit.
 */
#include "profiles/UserEditBirthBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "common/DateFormatter.h"
#include "common/PageLook.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "profiles/ZodiacDateTable.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace qzv {

namespace {

constexpr double shiftSeconds = 0.3;
// The field's lower edge clears the wheel by this much.
constexpr Points fieldClearance = 32;
constexpr Points wheelRoom = 216;

// The calendar day of `moment` in GMT.
std::chrono::year_month_day gmtDay(TimePoint moment) {
  // Floor rounds towards the earlier day, which matters before 1970: 18:00 on 31 December 1969 is
  // -0.25 days and floors to -1, that same day, where truncation would give 1 January 1970.
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(moment)};
}

}  // namespace

UserEditBirthBoard_iPhone::UserEditBirthBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  auto& settings = this->app().shared<SettingsStore>();
  for (auto key : {ProfileEditDraft::birthdayKey, ProfileEditDraft::ageKey, ProfileEditDraft::zodiacKey})
    settings.remove(key);
  handle("WILL_ACTIVE", &UserEditBirthBoard_iPhone::fieldWillActive);
  // Puts the page back at its unshifted position when editing ends with the return key.
  handle("RETURN", [this](ViewSignal&) { moveView(0); });
}

UserEditBirthBoard_iPhone::~UserEditBirthBoard_iPhone() = default;

void UserEditBirthBoard_iPhone::createViews() {
  PageLook::apply(*this, "出生日期");
  app().shared<KeyboardMonitor>();
}

void UserEditBirthBoard_iPhone::deleteViews() { wheel_.reset(); }

void UserEditBirthBoard_iPhone::willAppear() {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  query("#birthName").text(textAt(record, "user_age"));
  query("#con").text(textAt(record, "user_con"));
  // Kept as text until the field is activated, when it sets the wheel's starting day.
  userBirthday_ = textAt(record, "user_birthday");
}

void UserEditBirthBoard_iPhone::fieldWillActive(ViewSignal& signal) {
  View* field = signal.source();
  auto* input = dynamic_cast<TextInput*>(field);
  // Activations of other fields, or of views that are no text input, are ignored.
  if (!input || field != query("#birthName").view()) return;
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat("yyyy-MM-dd");
  // The formatter must use the wheel's zone; with another one the parsed midnight could fall on a
  // neighbouring day in the wheel.
  formatter.setTimeZone(wheelTimeZone);
  formatter.setLocale("en_US_POSIX");
  wheel_ = View::make<WheelPicker>(app());
  wheel_->setDateMode("zh_TW", std::string(wheelTimeZone));
  wheel_->setLatestDate(app().now());
  // A missing or unreadable birthday starts the wheel at the current day.
  wheel_->setDate(formatter.parse(userBirthday_).value_or(app().now()));
  wheel_->setValueChangedHandler([this](WheelPicker&) { dataValueChanged(); });
  input->setInputView(wheel_);

  // Both positions are in window coordinates, so their difference is the field's place within the
  // page, whether or not the page is already lifted.
  const Points top = field->frameInWindow().y - view()->frameInWindow().y;
  // How far the field's clearance line reaches into the wheel's area. In a page 568 high, a field
  // at 400 gives 400 + 32 - (568 - 216) = 80 and the page moves to -80; a field at 300 gives -20
  // and nothing moves.
  const Points lift = std::trunc(top + fieldClearance - (view()->frame().height - wheelRoom));
  if (lift >= 1) moveView(-lift);
}

void UserEditBirthBoard_iPhone::dataValueChanged() {
  if (!wheel_) return;
  const auto born = gmtDay(wheel_->date());
  // Today is taken in GMT like the picked day, so the age compares two days of one calendar.
  const auto today = gmtDay(app().now());
  const int year = static_cast<int>(born.year());
  const int month = static_cast<int>(static_cast<unsigned>(born.month()));
  const int day = static_cast<int>(static_cast<unsigned>(born.day()));
  char birthday[16];
  std::snprintf(birthday, sizeof birthday, "%04d-%02d-%02d", year, month, day);
  // Passes the full dates, not just the years, since the age depends on whether this year's
  // birthday has been reached.
  const int age = ZodiacDateTable::age(year, month, day, static_cast<int>(today.year()),
                                       static_cast<int>(static_cast<unsigned>(today.month())),
                                       static_cast<int>(static_cast<unsigned>(today.day())));
  const std::string ageText = std::to_string(age) + "岁";
  const std::string sign(ZodiacDateTable::signOf(month, day));
  query("#con").text(sign);
  query("#birthName").text(ageText);
  auto& settings = app().shared<SettingsStore>();
  settings.set(ProfileEditDraft::birthdayKey, Json(std::string(birthday)));
  settings.set(ProfileEditDraft::ageKey, Json(ageText));
  settings.set(ProfileEditDraft::zodiacKey, Json(sign));
}

// Sets an absolute position rather than adding to the current one, so repeated activations do not
// push the page ever higher.
void UserEditBirthBoard_iPhone::moveView(Points originY) {
  Rect frame = view()->frame();
  frame.y = originY;
  app().shared<Animator>().run(Animation({.duration = seconds(shiftSeconds)}).frame(view(), frame));
}

}  // namespace qzv
