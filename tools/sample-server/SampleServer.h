// A small loopback HTTP server standing in for the service's server during
// development and in the transfer layer's tests. It answers signed calls to
// the REST path from a ReplyFolder (checking each call's signature with the
// application key and secret, as the real server does) and serves every
// other file of the same data folder as a static file (images, pages).
// Every "{{server}}" in a reply becomes the server's own address. The wallet
// and payment calls keep their state (SampleWallet), and so do profile
// edits (SampleProfile) and the groups members found and change
// (SampleGroups).
//
// Owned by its runner (main, or a test); start() serves on a thread of its
// own, stop() or the destructor ends it. Routes may be added with http()
// before start() (tests add odd replies that way).
#pragma once

#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleGroups.h"
#include "tools/sample-server/SampleProfile.h"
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
};

class SampleServer {
 public:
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
  mutable SampleWallet wallet_{replies_};
  mutable SampleProfile profile_{replies_};
  mutable SampleGroups groups_{replies_};
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace qzv
