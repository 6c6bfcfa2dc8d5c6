// A Prosody server for development runs, tests and benchmarks: its
// configuration (tools/im-server/prosody.cfg.lua.in) written into a folder
// with its data, listening on loopback ports reserved for the object's life
// (see PortReservation), started as a child process and stopped with the
// object. Accounts are registered with prosodyctl. Not thread-safe; one owner.
#pragma once

#include "platform/im/xmpp/XmppSettings.h"
#include "tools/im-server/PortReservation.h"

#include <filesystem>
#include <string>
#include <thread>
#include <sys/types.h>

namespace qzv {

class ProsodyServer {
 public:
  // Where the server keeps its data: everything in SQLite (`kept`: the
  // archive survives restarts; each message waits for its write to disk), or
  // accounts and rosters in files and the archive in memory (`quick`: what
  // tests and benchmarks need; the archive ends with the process).
  enum class Storage { kept, quick };

  // Prepares `folder` (created when missing) for a server of `domain`; the
  // server is not running yet. Throws std::runtime_error when no free port
  // can be had or the configuration cannot be written.
  ProsodyServer(std::filesystem::path folder, std::string domain, Storage storage = Storage::quick);
  ~ProsodyServer();
  ProsodyServer(const ProsodyServer&) = delete;
  ProsodyServer& operator=(const ProsodyServer&) = delete;

  // Starts the server and waits (at most 30 s) until it says it listens on
  // both ports; false, with its last output in `problem()`, when it does not
  // or cannot bind one. Before the first start that succeeds, ports that were
  // taken meanwhile are traded for new ones (twice at most); after it, the
  // ports stay: again after stop(), the same ports and data.
  bool start();
  // Stops the server and waits for it to end. Idempotent.
  void stop();
  bool isRunning() const { return pid_ > 0; }
  const std::string& problem() const { return problem_; }

  // Registers (or re-registers) an account; false when prosodyctl fails or
  // the password is empty or holds a line break.
  bool addAccount(const std::string& name, const std::string& password);

  // The settings a client uses to reach this server.
  XmppSettings settings() const;
  int clientPort() const { return clientPort_.port(); }
  int httpPort() const { return httpPort_.port(); }
  const std::filesystem::path& configFile() const { return config_; }

 private:
  enum class Launch { listening, portRefused, failed };

  void writeConfig();
  // Runs the server once and waits for it to listen or fail.
  Launch launch();

  std::filesystem::path folder_;
  std::filesystem::path config_;
  std::string domain_;
  Storage storage_;
  PortReservation clientPort_;
  PortReservation httpPort_;
  bool started_ = false;  // once it listened, clients know its ports
  pid_t pid_ = -1;
  int output_ = -1;
  std::thread drain_;  // copies the server's output to prosody.log
  std::string problem_;
};

}  // namespace qzv
