// The automatic sign-in switch and what the next run needs to sign in without
// the password: the account's name (the file im/autologin.json of the data
// folder) and the service's resume token (the secure credential store, item
// "im.resumeToken"). Owned by the client; main loop only.
#pragma once

#include "platform/core/Application.h"
#include "platform/im/ImIds.h"
#include "platform/im/ImTransport.h"

#include <filesystem>
#include <optional>

namespace qzv {

class ImAutoLogin {
 public:
  explicit ImAutoLogin(Application& app);
  ImAutoLogin(const ImAutoLogin&) = delete;
  ImAutoLogin& operator=(const ImAutoLogin&) = delete;

  bool isEnabled() const { return enabled_; }
  // The account and resume token to sign in with; nullopt unless the switch
  // is on and both are kept.
  std::optional<ImSessionTicket> saved() const;
  // Turns the switch on; keeps the session's account and token when given.
  void turnOn(const std::optional<ImSessionTicket>& session);
  // Turns the switch off and forgets the account and token.
  void turnOff();

 private:
  void write();

  Application& app_;
  std::filesystem::path file_;
  bool enabled_ = false;
  ImUserName account_;
};

}  // namespace qzv
