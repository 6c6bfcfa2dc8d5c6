/*
 * Offers the messaging side of a sign-in as three steps for the caller to string together: sign
 * out, sign in, announce. signIn leaves the work to attempt, which calls itself from its own
 * completion callback until one try succeeds or none is left.
 */
#include "accounts/ImSignIn.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

namespace {

// One sign-in; the next starts when this one failed and attempts are left.
void attempt(ImClient& im, const ImUserName& name, const std::string& password, int left,
             const std::function<void(bool)>& done) {
  // The name, password and `done` are copied into the callback, because the references passed to
  // attempt may be gone when it runs.
  im.loginAsync(name, password, [&im, name, password, left, done](const ImResult<ImLoginInfo>& outcome) {
    if (outcome.ok()) return done(true);
    // `left` includes the try that just ended: from 3, failures arrive with 3, 2 and 1, and the
    // last reports false.
    if (left <= 1) return done(false);
    attempt(im, name, password, left - 1, done);
  });
}

}  // namespace

void ImSignIn::signOutKeepingPush(Application& app) {
  if (ImClient* im = app.find<ImClient>()) im->logoffAsync(false, {});
}

void ImSignIn::signIn(Application& app, const Json& record, std::function<void(bool signedIn)> done) {
  ImClient* im = app.find<ImClient>();
  if (!im) return done(false);
  attempt(*im, ImUserName(textAt(record, "user_hxid")), textAt(record, "user_psw"), attempts, done);
}

void ImSignIn::announceSignedIn(Application& app) {
  if (ImClient* im = app.find<ImClient>()) im->setAutoLoginEnabled(true);
  auto& settings = app.shared<SettingsStore>();
  settings.set("loginStatus", Json("logined"));
  settings.removePlain("showTab");
  // Posted last, so observers find the settings already changed.
  app.notifications().post(ShellNotifications::loginStateChange, true);
}

}  // namespace qzv
