/*
 * A data change serves only as the trigger to fill this row: the contents come from the stored
 * member record and the QR card file, not from data(). Button taps are passed on as signals, which
 * the page answers using its own copy of the record.
 */
#include "profiles/UserInfoTopOneCell_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "profiles/MemberFacts.h"
#include "profiles/MemberQrCard.h"
#include "profiles/MemberRows.h"

namespace qzv {

namespace {

constexpr const char* collapsed = "height:0px";
constexpr const char* wholeSlot = "height:55px; top:0px; line-height:55px";

// Whether the text `key` is present and is the empty text (missing or null
// values do not collapse a line).
bool emptyText(const Json* record, std::string_view key) {
  const Json* value = record ? member(*record, key) : nullptr;
  return value && value->is_string() && value->get<std::string>().empty();
}

}  // namespace

UserInfoTopOneCell_iPhone::UserInfoTopOneCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "music", [this](ViewSignal&) { raise(std::string(MUSIC_LISTEN)); });
  handle(declaredClass, "video", [this](ViewSignal&) { raise(std::string(MOVIE_PLAY)); });
  handle(declaredClass, "userQR", [this](ViewSignal&) { raise(std::string(USERQR)); });
}

void UserInfoTopOneCell_iPhone::dataDidChange() {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  MemberFacts::fill(*this, record, "#sexImg");
  // The row can be filled more than once, so the styles of an earlier fill are undone before the
  // tests below.
  query("#pos").restoreStyle().text(textAt(record, "user_pos"));
  query("#work").restoreStyle();
  // With position "" and industry "Teacher", "#pos" shrinks to 0px and "#work" takes all 55px. A
  // missing position changes neither line.
  if (emptyText(&record, "user_pos")) {
    query("#pos").style(collapsed);
    query("#work").style(wholeSlot);
  }
  // member() gives null when there is no industry, and emptyText() then answers false. If both
  // texts are empty, this block runs last and its styles are the ones that stay.
  if (emptyText(member(record, "user_industry"), "in_name")) {
    query("#work").style(collapsed);
    query("#pos").style(wholeSlot);
  }
  query("#music").hidden(!MemberRows::hasText(record, "user_audio"));
  query("#video").hidden(!MemberRows::hasText(record, "user_vedio"));
  query("#QR").imageFile(MemberQrCard::path(app()).string());
}

}  // namespace qzv
