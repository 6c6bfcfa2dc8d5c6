// A small loopback HTTP server standing in for the service's server during
// development and in the transfer layer's tests. It answers signed calls to
// the REST path from a ReplyFolder (checking each call's signature with the
// application key and secret, as the real server does) and serves every
// other file of the same data folder as a static file (images, pages).
// Every "{{server}}" in a reply becomes the server's own address (kept
// records hold the marker, so their addresses follow the server's port).
// What members do is kept in one SampleStore: the wallet and payment calls
// (SampleWallet), profile edits (SampleProfile), the groups members found
// and change (SampleGroups), and the follows, products, orders, feed posts
// and reminder settings (MemberActions). Files members upload are served
// under "/uploads/".
//
// Owned by its runner (main, or a test); start() serves on a thread of its
// own, stop() or the destructor ends it. Routes may be added with http()
// before start() (tests add odd replies that way).
#pragma once

#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleGroups.h"
#include "tools/sample-server/MemberActions.h"
#include "tools/sample-server/SampleProfile.h"
#include "tools/sample-server/SampleStore.h"
#include "tools/sample-server/SampleWallet.h"

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>

namespace qzv {

struct SampleServerOptions {
  std::filesystem::path dataDir;
  std::string appKey;
  std::string appSecret;
  std::string apiPath = "/api/rest";
  // The SQLite file that keeps what members do; ":memory:" keeps it for the
  // server's life only.
  std::string stateFile = ":memory:";
};

class SampleServer {
 public:
  // Throws std::runtime_error when the state file cannot be opened.
  explicit SampleServer(SampleServerOptions options);
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // Binds 127.0.0.1 on `port` (0: a free port), starts serving on its own
  // thread and returns the port; -1 when the port cannot be bound.
  int start(int port = 0);
  // Stops serving and waits for the serving thread.
  void stop();
  int port() const { return port_; }

  // The underlying server, for routes added before start().
  httplib::Server& http() { return server_; }

 private:
  // Answers a call with these query and body parameters and file parts.
  void answerApi(const httplib::Params& params, const SampleProfile::Files& files, httplib::Response& response) const;

  SampleServerOptions options_;
  ReplyFolder replies_;
  mutable SampleStore store_;
  mutable SampleWallet wallet_{replies_, store_};
  mutable SampleProfile profile_{replies_, store_};
  mutable SampleGroups groups_{replies_, store_};
  mutable MemberActions actions_{replies_, store_, wallet_};
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace qzv
