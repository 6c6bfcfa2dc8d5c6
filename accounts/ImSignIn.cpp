#include "accounts/ImSignIn.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

void ImSignIn::signOutKeepingPush(Application& app) {
  if (ImClient* im = app.find<ImClient>()) im->logoff(false);
}

bool ImSignIn::signIn(Application& app, const Json& record) {
  ImClient* im = app.find<ImClient>();
  if (!im) return false;
  const ImUserName name(textAt(record, "user_hxid"));
  const std::string password = textAt(record, "user_psw");
  for (int attempt = 0; attempt < attempts; ++attempt)
    if (im->login(name, password).ok()) return true;
  return false;
}

void ImSignIn::announceSignedIn(Application& app) {
  if (ImClient* im = app.find<ImClient>()) im->setAutoLoginEnabled(true);
  auto& settings = app.shared<SettingsStore>();
  settings.set("loginStatus", Json("logined"));
  settings.removePlain("showTab");
  app.notifications().post(ShellNotifications::loginStateChange, true);
}

}  // namespace qzv
