// The signed-in member on the device: the member's record archived in the
// settings under "userModel" (an absent setting means nobody is signed in),
// with the instant-messaging password kept apart as one item of the secure
// credential store. Every subsystem reads it for the own member id and the
// instant-messaging credentials; the sign-in, the own-record refresh, a
// successful profile edit and the account creation replace it; the sign-out
// clears it.
//
// One per Application (app.shared<CurrentUserStore>()); keeps nothing in
// memory, so every read sees the latest write. Main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class CredentialStore;
class SettingsStore;

// What the client signs in to the instant-messaging service with. The service
// takes the name lower-cased.
struct ImSignInAccount {
  std::string name;
  std::string password;
};

class CurrentUserStore {
 public:
  // The setting, and the archive's root key, that hold the record.
  static constexpr std::string_view settingName = "userModel";
  // The credential item that holds the instant-messaging password.
  static constexpr std::string_view passwordItem = "currentMemberImPassword";

  explicit CurrentUserStore(Application& app);
  CurrentUserStore(const CurrentUserStore&) = delete;
  CurrentUserStore& operator=(const CurrentUserStore&) = delete;

  // The stored member record (without "user_psw"); nullopt when nobody is
  // signed in or the setting holds no readable archive of a dictionary.
  std::optional<Json> read() const;

  // Replaces the stored member with `record`, which must be a dictionary: the
  // record goes to the settings without "user_psw", its "user_psw" to the
  // password item (removed when the record has none). Anything else than a
  // dictionary leaves the store as it was and returns false; so does a failed
  // write (reported in the log by the stores).
  bool replace(const Json& record);

  // Removes the setting and the password item.
  void clear();

  // The stored record's "user_id" as text; nullopt when there is none.
  std::optional<std::string> ownId() const;

  // The stored "user_hxid" with the password item; nullopt unless both exist.
  std::optional<ImSignInAccount> imCredentials() const;

 private:
  SettingsStore& settings_;
  CredentialStore& credentials_;
};

}  // namespace qzv
