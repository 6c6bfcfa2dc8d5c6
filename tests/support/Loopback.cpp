/*
 * Sets up both ends of a real HTTP exchange on the loopback address. The server and the client
 * take their keys from the same testSettings(), so the client's signatures match what the server
 * is given. A test starts the server, passes base() to the client, sends a message and waits in
 * settle().
 */
#include "tests/support/Loopback.h"

#include "common/UrlAndParam.h"
#include "platform/api/RequestSigner.h"
#include "platform/net/CurlTransport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace qzv::test {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
  BuildSettings settings = testSettings();
  server_ = std::make_unique<SampleServer>(
      SampleServerOptions{data_.path(), settings.text("app_key"), settings.text("app_secret"), settings.text("api_path")});
  // Extra routes go in before start(), while nothing is being served yet.
  if (routes) routes(server_->http());
  if (server_->start(0) < 0) throw std::runtime_error("the loopback server found no free port");
}

LoopbackServer::~LoopbackServer() { server_->stop(); }

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

void LoopbackServer::writeFile(const std::string& name, const std::string& bytes) const {
  auto path = data_.path() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system for a free one; getsockname() then reads back which it gave.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free port");
  close(fd);  // bound but never listening, then released: connections are refused
  return ntohs(address.sin_port);
}

LoopbackClient::LoopbackClient(const std::string& serverBase, const Json& overlay) {
  ApplicationOptions options;
  options.dataDir = dir_.path();
  options.settings = testSettings();
  options.settings->overlay({{"server", serverBase}});
  // Applied after the server address, so a test's overlay can replace that too.
  options.settings->overlay(overlay);
  app_ = std::make_unique<Application>(std::move(options));
  app_->install<RequestSigner>(std::make_shared<UrlAndParam>(*app_));
  app_->install<HttpTransport>(std::make_shared<CurlTransport>(*app_));
}

bool LoopbackClient::settle(const ApiMessage& message, Duration limit) {
  // Returns false when the limit passes first.
  return app_->loop().runUntil([&] { return message.settled(); }, limit);
}

}  // namespace qzv::test
