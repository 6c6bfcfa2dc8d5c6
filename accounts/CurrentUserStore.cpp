/*
 * Splits a member's record over two stores, the password into the credential store and the rest
 * into the settings archive. The archive decides whether somebody is signed in: ownId and
 * imCredentials both start from read, and imCredentials joins the two halves again.
 */
#include "accounts/CurrentUserStore.h"

#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

namespace {
constexpr std::string_view passwordKey = "user_psw";
}

CurrentUserStore::CurrentUserStore(Application& app)
    : settings_(app.shared<SettingsStore>()), credentials_(app.shared<CredentialStore>()) {}

std::optional<Json> CurrentUserStore::read() const {
  auto record = settings_.archive(settingName);
  if (!record || !record->is_object()) return std::nullopt;
  return record;
}

bool CurrentUserStore::replace(const Json& record) {
  if (!record.is_object()) return false;
  Json archived = record;
  // Erased from the copy only, because the password is still taken from `record` below.
  archived.erase(std::string(passwordKey));
  settings_.remove(settingName);
  bool written = settings_.setArchive(settingName, archived);
  // A missing or null password removes the item, so an earlier member's password is not paired
  // with this record. The store calls stand left of `&&` so that they run even when the archive
  // write has failed.
  const Json* password = member(record, passwordKey);
  if (password && !password->is_null())
    written = credentials_.setItem(passwordItem, asText(*password)) && written;
  else
    written = credentials_.removeItem(passwordItem) && written;
  return written;
}

void CurrentUserStore::clear() {
  settings_.remove(settingName);
  credentials_.removeItem(passwordItem);
}

std::optional<std::string> CurrentUserStore::ownId() const {
  auto record = read();
  if (!record || isNullOrAbsent(*record, "user_id")) return std::nullopt;
  return textAt(*record, "user_id");
}

std::optional<ImSignInAccount> CurrentUserStore::imCredentials() const {
  auto record = read();
  if (!record || isNullOrAbsent(*record, "user_hxid")) return std::nullopt;
  auto password = credentials_.item(passwordItem);
  if (!password) return std::nullopt;
  return ImSignInAccount{textAt(*record, "user_hxid"), std::move(*password)};
}

}  // namespace qzv
