// Helpers for tests of the real transfer layer: a sample server on
// 127.0.0.1 with a free port over a temporary data folder, and a client with
// the system clock, the real request signer and the libcurl transport
// pointed at it. Tests wait with the loop's runUntil, never by sleeping.
#pragma once

#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"
#include "tests/support/TestApp.h"
#include "tools/sample-server/SampleServer.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv::test {

class LoopbackServer {
 public:
  // `routes` may add routes before the server starts.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes = {});
  ~LoopbackServer();

  // "http://127.0.0.1:<port>"
  std::string base() const;
  const std::filesystem::path& dataDir() const { return data_.path(); }
  // Writes a file of the data folder (a reply or a static file).
  void writeFile(const std::string& name, const std::string& bytes) const;

 private:
  TempDir data_;
  std::unique_ptr<SampleServer> server_;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort();

class LoopbackClient {
 public:
  // A client of `serverBase` with the test settings, `overlay` over them.
  explicit LoopbackClient(const std::string& serverBase, const Json& overlay = Json::object());

  Application& app() { return *app_; }
  Application* operator->() { return app_.get(); }
  // Runs the loop until `message` settles or `limit` of wall time passes.
  bool settle(const ApiMessage& message, Duration limit = seconds(10));

 private:
  TempDir dir_;
  std::unique_ptr<Application> app_;
};

}  // namespace qzv::test
