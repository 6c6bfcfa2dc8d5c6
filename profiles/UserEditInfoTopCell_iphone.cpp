/*
 * Fills the field row from two sources, the stored member record and the pending edits in the
 * settings, and passes its button taps on as signals. Plain lines go through a shared table, while
 * the occupation pair is handled by hand because each line's height depends on whether the other
 * has text.
 */
#include "profiles/UserEditInfoTopCell_iphone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "profiles/DraftRows.h"
#include "profiles/MemberRows.h"

namespace qzv {

namespace {

using D = ProfileEditDraft;

constexpr DraftRows::Row textRows[] = {
    {"#nick", D::nickKey, "user_nick", {}},
    {"#birth", D::ageKey, "user_age", {}},
    {"#con", D::zodiacKey, "user_con", {}},
    {"#feeling", D::emotionNameKey, "user_emotion", "em_name"},
};
constexpr DraftRows::Row homeRow = {"#home", D::homeNameKey, "user_home", {}};

constexpr const char* collapsed = "height:0px";
constexpr const char* wholeRow = "height:55px; top:0px; line-height:55px";

struct Signal {
  const char* button;
  std::string_view raised;
};
constexpr Signal buttons[] = {
    {"nickButton", UserEditInfoTopCell_iphone::NICK},   {"musicButton", UserEditInfoTopCell_iphone::MUSIC},
    {"videoButton", UserEditInfoTopCell_iphone::VIDEO}, {"birthButton", UserEditInfoTopCell_iphone::BIRTH},
    {"conButton", UserEditInfoTopCell_iphone::CON},     {"feelingButton", UserEditInfoTopCell_iphone::FEELING},
    {"workButton", UserEditInfoTopCell_iphone::WORK},   {"homeButton", UserEditInfoTopCell_iphone::HOME},
};

}  // namespace

UserEditInfoTopCell_iphone::UserEditInfoTopCell_iphone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  // One handler per table entry; `raised` is copied into the lambda, so nothing refers to the loop
  // variable later.
  for (const Signal& signal : buttons)
    handle(declaredClass, signal.button, [this, raised = signal.raised](ViewSignal&) {
      raise(std::string(raised));
    });
}

void UserEditInfoTopCell_iphone::dataDidChange() {
  const SettingsStore& settings = app().shared<SettingsStore>();
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  query("#musicButton")
      .style(MemberRows::hasText(record, "user_audio") ? "image:url(editmusic.png)" : "image:url(unmusic.png)");
  query("#videoButton")
      .style(MemberRows::hasText(record, "user_vedio") ? "image:url(editvideo.png)" : "image:url(unvideo.png)");
  DraftRows::fill(*this, settings, record, textRows);

  // An earlier pass may have left either line at 0 or 55 points. Without this reset, a member who
  // now has both values would still see one line hidden.
  query("#pos").restoreStyle();
  query("#work").restoreStyle();
  // has() decides, not the text, so a position the member has just cleared stays empty instead of
  // falling back to the record.
  const std::string position = settings.has(D::positionKey) ? settings.text(D::positionKey) : textAt(record, "user_pos");
  if (position.empty()) {
    query("#pos").text("").style(collapsed);
    query("#work").style(wholeRow);
  } else {
    query("#pos").text(position);
  }
  if (settings.has(D::industryNameKey)) {
    query("#work").text(settings.text(D::industryNameKey));
  } else if (const Json* industry = member(record, "user_industry"); industry && member(*industry, "in_name") && !member(*industry, "in_name")->is_null()) {
    query("#work").text(textAt(*industry, "in_name"));
  } else {
    // Runs after the position was handled, so its styles come last. With a position but no
    // industry, "#work" shrinks to 0px and "#pos" takes all 55 points; with neither, the heights
    // end the same way and both texts are empty.
    query("#work").text("").style(collapsed);
    query("#pos").style(wholeRow);
  }
  DraftRows::fill(*this, settings, record, {homeRow});
}

}  // namespace qzv
