/*
 * Remembers whether to sign in automatically and for whom. The switch and the account live in
 * memory and are written to a JSON file after each change, while the token goes to the credential
 * store; saved() brings the two together.
 */
#include "platform/im/ImAutoLogin.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/Files.h"

namespace qzv {

namespace {
constexpr const char* tokenItem = "im.resumeToken";
}

ImAutoLogin::ImAutoLogin(Application& app) : app_(app), file_(app.dataDir() / "im" / "autologin.json") {
  auto text = readFile(file_);
  auto saved = text ? parseJson(*text) : std::nullopt;
  if (!saved) return;
  const Json* enabled = member(*saved, "enabled");
  // get<bool>() throws on another JSON type, so the type is checked first; anything but true
  // leaves the switch off.
  enabled_ = enabled && enabled->is_boolean() && enabled->get<bool>();
  account_ = ImUserName(textAt(*saved, "account"));
}

std::optional<ImSessionTicket> ImAutoLogin::saved() const {
  if (!enabled_ || !account_.isValid()) return std::nullopt;
  auto token = app_.shared<CredentialStore>().item(tokenItem);
  if (!token || token->empty()) return std::nullopt;
  return ImSessionTicket{account_, {}, *token};
}

void ImAutoLogin::turnOn(const std::optional<ImSessionTicket>& session) {
  enabled_ = true;
  // The account changes only when its token was stored, so saved() does not pair a new name with
  // an older token.
  if (session && app_.shared<CredentialStore>().setItem(tokenItem, session->resumeToken)) account_ = session->account;
  write();
}

void ImAutoLogin::turnOff() {
  enabled_ = false;
  account_ = ImUserName();
  app_.shared<CredentialStore>().removeItem(tokenItem);
  write();
}

void ImAutoLogin::write() {
  createOwnerOnlyFolders(file_.parent_path());
  Json record{{"enabled", enabled_}, {"account", account_.text()}};
  // A failed write is only logged; the change still holds in memory.
  if (writeFileAtomically(file_, toJsonText(record), FileAccess::ownerOnly))
    app_.log().warning("im: the automatic sign-in setting could not be saved");
}

}  // namespace qzv
