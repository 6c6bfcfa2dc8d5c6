// The records of the client's start-up and sign-in: registration, login
// information, connection state and the application events it is handed.
// Plain values, any thread.
#pragma once

#include "platform/im/ImIds.h"

#include <string>

namespace qzv {

// registerApp's argument: the instant-messaging application key ("org#app"),
// the push certificate name, and whether the client writes what it does to
// the debug log.
struct ImAppRegistration {
  std::string appKey;
  std::string pushCertificateName;
  bool consoleLogging = false;
};

// What a successful sign-in answers.
struct ImLoginInfo {
  ImUserName username;  // the signed-in instant-messaging name
};

enum class ImConnectionState { connected = 0, disconnected = 1 };

// The application life-cycle events the client is handed.
enum class ImAppEvent {
  didFinishLaunching,
  didEnterBackground,
  willEnterForeground,
  didBecomeActive,
  willResignActive,
  didReceiveMemoryWarning,
  willTerminate,
  protectedDataWillBecomeUnavailable,
  protectedDataDidBecomeAvailable,
};

}  // namespace qzv
