/*
 * Reads the stored token first, turns to the build setting only when that is empty, and pairs the
 * result with the member's id, which is null for a record without "user_id".
 */
#include "accounts/PushToken.h"

#include "platform/core/Application.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

std::string PushToken::current(Application& app) {
  std::string token = app.shared<SettingsStore>().text("token");
  return token.empty() ? app.settings().text("fallback_token") : token;
}

Json PushToken::registrationFor(Application& app, const Json& record) {
  const Json* uid = member(record, "user_id");
  return {{"uid", uid ? *uid : Json()}, {"token", current(app)}};
}

}  // namespace qzv
