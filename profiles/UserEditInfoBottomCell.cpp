/*
 * Fills three text lines from a table that pairs each element with its draft key and its field in
 * the member record, and passes three button taps on as signals. Both sources are read again at
 * each data change, so the cell keeps no values of its own.
 */
#include "profiles/UserEditInfoBottomCell.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "profiles/DraftRows.h"

namespace qzv {

namespace {

constexpr DraftRows::Row rows[] = {
    {"#user-hobby", ProfileEditDraft::hobbyKey, "user_hobby", {}},
    {"#user-addr", ProfileEditDraft::hauntKey, "user_addr", {}},
    {"#user-sign", ProfileEditDraft::signatureKey, "user_sign", {}},
};

}  // namespace

UserEditInfoBottomCell::UserEditInfoBottomCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "hobbyButton", [this](ViewSignal&) { raise(std::string(HOBBY)); });
  handle(declaredClass, "addrButton", [this](ViewSignal&) { raise(std::string(ADDR)); });
  handle(declaredClass, "signButton", [this](ViewSignal&) { raise(std::string(SIGN)); });
}

void UserEditInfoBottomCell::dataDidChange() {
  // Without a stored member an empty object stands in, so pending edits can still be shown.
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  DraftRows::fill(*this, app().shared<SettingsStore>(), record, rows);
}

}  // namespace qzv
