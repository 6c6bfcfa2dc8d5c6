// The instant-messaging half of a sign-in, shared by the sign-in board and
// the last registration step once the server has accepted the member: the
// waiting sign-out that keeps the device bound to push, the waiting sign-in
// with the record's credentials (up to three attempts, one right after the
// other), and the announcement of the signed-in state.
//
// Stateless functions over the Application's ImClient; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class Application;

class ImSignIn {
 public:
  static constexpr int attempts = 3;

  // Signs the ImClient out, keeping the device bound to push; waits for the
  // answer, whose outcome changes nothing. Does nothing without an ImClient.
  static void signOutKeepingPush(Application& app);

  // Signs in with `record`'s "user_hxid" in lower case and "user_psw": up to
  // `attempts` waiting calls, stopping at the first that reports no error and
  // answers sign-in information. False when all fail or there is no ImClient.
  static bool signIn(Application& app, const Json& record);

  // The signed-in state, in this order: the ImClient's automatic sign-in on,
  // "loginStatus" = "logined", the plain key "showTab" removed, and
  // "loginStateChange" posted with the object YES.
  static void announceSignedIn(Application& app);
};

}  // namespace qzv
