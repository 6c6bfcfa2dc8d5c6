// Clients of one Prosody server started for the test in a temporary folder:
// each client its own Application, folder and XmppTransport, as on two
// machines. Accounts alice, bob, carol and dave (password "<name>-pw") exist.
// waitFor() runs every client's loop until a condition holds, waiting on the
// work the transports post, never sleeping.
#pragma once

#include "platform/im/LocalImClient.h"
#include "tests/platform/im/ImTestBed.h"
#include "tests/support/TestApp.h"
#include "tools/im-server/ProsodyServer.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qzv::test {

class XmppTestBed {
 public:
  using Client = ImBedClient;

  XmppTestBed();
  ~XmppTestBed();

  ProsodyServer& server() { return *server_; }
  const std::filesystem::path& serverFolder() const { return serverFolder_.path(); }
  // The client of `name`, made on first use (registered, not signed in).
  Client& client(const std::string& name);
  // The client of `name`, signed in with its password.
  Client& signedIn(const std::string& name);
  // Ends the client's Application and starts a new one on the same folder
  // with a new client (registered, not signed in), as after a restart.
  Client& restart(const std::string& name);
  // A new install: the old client goes, a new one starts on an empty folder.
  Client& reinstall(const std::string& name);
  // Runs every client's loop until no task is ready now.
  void runReady();
  // Runs every client's loop until `done` holds or `limit` passed; answers done().
  // The limit is generous: on a loaded machine a server restart and the
  // reconnections after it take many seconds, and only a failing test waits
  // it out.
  bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60));

  static std::string password(const std::string& name) { return name + "-pw"; }

 private:
  void attach(Client& client);

  TempDir serverFolder_;
  std::unique_ptr<ProsodyServer> server_;
  std::map<std::string, Client> clients_;
};

}  // namespace qzv::test
