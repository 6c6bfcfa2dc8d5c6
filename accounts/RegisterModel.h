// The server calls of registration: the nickname check, the phone-number
// check and the account creation, whose member record becomes the stored
// member (CurrentUserStore) when it carries one. Keeps the parts of each
// succeeded reply; a failed or cancelled message changes nothing. Each
// operation sends for `requester` (the board that asks; the model when null)
// and returns the message.
//
// One per Application (app.shared<RegisterModel>(); boards observe it with Board::bindShared):
// the registration steps observe it together. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class RegisterModel : public ScreenModel {
 public:
  explicit RegisterModel(Application& app);

  // Whether the nickname is free (result() non-zero).
  ApiMessagePtr checkUserNick(const std::string& nick, ApiResponder* requester = nullptr);
  // Whether the phone number {"pid", "mobile"} may register (result() non-zero).
  ApiMessagePtr checkUserMobile(const Json& phone, ApiResponder* requester = nullptr);
  // Creates the account from the registration settings with the verification
  // code the member typed, which the server checks; waits up to 300 s.
  ApiMessagePtr reload(const std::string& smscode, ApiResponder* requester = nullptr);

  // "user" of the last account-creation reply (the new member, or its null).
  const Json& feedDictionary() const { return feedDictionary_; }
  // (result() and msgInfo() are those of the last reply of any of the three.)

 private:
  Json feedDictionary_;
};

}  // namespace qzv
