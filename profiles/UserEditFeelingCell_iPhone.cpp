/*
 * Draws one selectable status entry and, on a tap, writes its id and name to the shared settings
 * before raising the signal, so whoever handles that signal already finds the new draft. The mark
 * is worked out again from those settings at each data change.
 */
#include "profiles/UserEditFeelingCell_iPhone.h"

#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

namespace {

constexpr const char* markImage = "fellingicon.png";

}  // namespace

UserEditFeelingCell_iPhone::UserEditFeelingCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "feelButton", [this](ViewSignal&) {
    query("#activeImage").image(markImage);
    auto& settings = this->app().shared<SettingsStore>();
    settings.set(ProfileEditDraft::emotionIdKey, member(data(), "em_id") ? std::optional<Json>(data()["em_id"]) : std::nullopt);
    settings.set(ProfileEditDraft::emotionNameKey, Json(textAt(data(), "em_name")));
    raise(std::string(FEEL));
  });
}

void UserEditFeelingCell_iPhone::dataDidChange() {
  query("#feelButton").text(textAt(data(), "em_name"));
  const Json* id = member(data(), "em_id");
  // An id that is missing or yields no integer counts as 0 and returns early, leaving colour and
  // mark as they were.
  const long long number = id ? asInt(*id).value_or(0) : 0;
  if (number == 0) return;
  const bool chosen = app().shared<SettingsStore>().integer(ProfileEditDraft::emotionIdKey) == number;
  query("#feelButton").style(chosen ? "color: #c864f0" : "color: black");
  if (chosen)
    query("#activeImage").image(markImage);
  else
    query("#activeImage").image("");
}

}  // namespace qzv
