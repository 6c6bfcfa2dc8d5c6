// The instant-messaging half of a sign-in, shared by the sign-in board and
// the last registration step once the server has accepted the member: the
// sign-out that keeps the device bound to push, the sign-in with the record's
// credentials (up to three attempts, each right after the one before failed),
// and the announcement of the signed-in state. Neither call waits: the
// client does them in order, away from the main loop.
//
// Stateless functions over the Application's ImClient; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <functional>

namespace qzv {

class Application;

class ImSignIn {
 public:
  static constexpr int attempts = 3;

  // Signs the ImClient out, keeping the device bound to push; the outcome
  // changes nothing. A sign-in asked afterwards follows it. Does nothing
  // without an ImClient.
  static void signOutKeepingPush(Application& app);

  // Signs in with `record`'s "user_hxid" in lower case and "user_psw": up to
  // `attempts` sign-ins, stopping at the first that reports no error and
  // answers sign-in information. `done` gets true then, false when all fail;
  // on the main loop, after this returns, or at once without an ImClient.
  static void signIn(Application& app, const Json& record, std::function<void(bool signedIn)> done);

  // The signed-in state, in this order: the ImClient's automatic sign-in on,
  // "loginStatus" = "logined", the plain key "showTab" removed, and
  // "loginStateChange" posted with the object YES.
  static void announceSignedIn(Application& app);
};

}  // namespace qzv
