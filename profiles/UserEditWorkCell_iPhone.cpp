/*
 * The rows share one selection through the settings instead of keeping a flag each. A tap stores
 * the row's id and name and then raises a signal, on which the board reloads the list and each row
 * tests its id again.
 */
#include "profiles/UserEditWorkCell_iPhone.h"

#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

UserEditWorkCell_iPhone::UserEditWorkCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "workButton", [this](ViewSignal&) {
    // The choice is stored before the signal is raised, since the board reloads while handling it
    // and the rows read the setting then.
    choose(this->app().shared<SettingsStore>(), data());
    raise(std::string(RESETWORK));
  });
}

void UserEditWorkCell_iPhone::choose(SettingsStore& settings, const Json& entry) {
  const auto part = [&entry](const char* key) {
    const Json* value = member(entry, key);
    return value ? std::optional<Json>(*value) : std::nullopt;
  };
  settings.set(ProfileEditDraft::industryIdKey, part("in_id"));
  settings.set(ProfileEditDraft::industryNameKey, part("in_name"));
}

void UserEditWorkCell_iPhone::dataDidChange() {
  query("#image").imageUrl(textAt(data(), "in_img"));
  query("#work").text(textAt(data(), "in_name"));
  const Json* id = member(data(), "in_id");
  const auto number = id ? asInt(*id) : std::nullopt;
  const auto chosen = app().shared<SettingsStore>().integer(ProfileEditDraft::industryIdKey);
  // Both ids must be present: in_id 7 with a pending 7 is marked, but a row without an id stays
  // unmarked even when nothing is pending.
  query("#active").image(number && chosen && *number == *chosen ? "active.png" : "unactive.png");
}

}  // namespace qzv
