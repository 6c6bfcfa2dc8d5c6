// A Prosody server for development runs, tests and benchmarks: its
// configuration (tools/im-server/prosody.cfg.lua.in) written into a folder
// with its data, listening on free loopback ports, started as a child
// process and stopped with the object. Accounts are registered with
// prosodyctl. Not thread-safe; one owner.
#pragma once

#include "platform/im/xmpp/XmppSettings.h"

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

  // Starts the server and waits (at most 30 s) until it listens; false, with
  // its last output in `problem()`, when it does not. Again after stop(): the
  // same ports and data.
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
  int clientPort() const { return clientPort_; }
  int httpPort() const { return httpPort_; }
  const std::filesystem::path& configFile() const { return config_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path config_;
  std::string domain_;
  int clientPort_ = 0;
  int httpPort_ = 0;
  pid_t pid_ = -1;
  int output_ = -1;
  std::thread drain_;  // copies the server's output to prosody.log
  std::string problem_;
};

}  // namespace qzv
