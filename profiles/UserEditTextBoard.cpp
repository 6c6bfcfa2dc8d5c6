/*
 * One board class serves four editors: the Field passed in supplies the template, title, input and
 * keys, and its flag picks the only branch in behaviour. Text flows from the current user's record
 * into the input when the board appears, and from the input into SettingsStore when the left
 * button is touched. The record itself is not written here.
 */
#include "profiles/UserEditTextBoard.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "common/PageLook.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextInput.h"

namespace qzv {

const UserEditTextBoard::Field UserEditTextBoard::nick = {
    "UserEditNickBoard_iPhone", "昵称", "#nickName", "user_nick", ProfileEditDraft::nickKey, true};
const UserEditTextBoard::Field UserEditTextBoard::sign = {
    "UserEditSignBoard_iPhone", "个人签名", "#acticeTitle", "user_sign", ProfileEditDraft::signatureKey, false};
const UserEditTextBoard::Field UserEditTextBoard::hobby = {
    "UserEditHobbyBoard_iPhone", "兴趣爱好", "#acticeTitle", "user_hobby", ProfileEditDraft::hobbyKey, false};
const UserEditTextBoard::Field UserEditTextBoard::addr = {
    "UserEditAddrBoard_iPhone", "常出没地", "#acticeTitle", "user_addr", ProfileEditDraft::hauntKey, false};

// Only a reference to `field` is kept, so it must outlive the board; the four static
// configurations do.
UserEditTextBoard::UserEditTextBoard(Application& app, const Field& field) : Board(app), field_(field) {
  declareClass(std::string(field.className));
  setTabbar(Tabbar::hidden);
  this->app().shared<SettingsStore>().remove(field.draftKey);
}

void UserEditTextBoard::createViews() { PageLook::apply(*this, std::string(field_.title)); }

void UserEditTextBoard::willAppear() {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  query(field_.input).text(textAt(record, field_.recordKey));
  // The nickname board stops here with its text filled in; the other three also make the input
  // editable and give it the focus.
  if (field_.trimmedAndRequired) return;
  if (auto* input = query(field_.input).as<TextInput>()) {
    input->setEditable(true);
    input->becomeFirstResponder();
  }
}

void UserEditTextBoard::leftTouched() {
  std::string text = query(field_.input).text();
  if (field_.trimmedAndRequired) {
    // "  Ann " is kept as "Ann", while "   " becomes empty and returns before the setting is
    // written and before the base class pops, so the board stays open.
    text = trimWhitespace(text);
    if (text.empty()) {
      app().shared<ToastCenter>().showMessage(*this, std::string(blankNickText));
      return;
    }
  }
  app().shared<SettingsStore>().set(field_.draftKey, Json(text));
  Board::leftTouched();
}

}  // namespace qzv
