/*
 * Runs one Prosody server and a map of named clients for a test. The constructor registers the
 * accounts, then starts the server, and throws if either step fails. Clients are created on demand
 * with attach() as the callback that gives each its own transport, and the sign-in, restart and
 * reinstall helpers build on client(). runReady() and waitFor() drive the clients' loops in turn
 * on the calling thread.
 */
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include "platform/im/xmpp/XmppTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qzv::test {

XmppTestBed::XmppTestBed() : server_(std::make_unique<ProsodyServer>(serverFolder_.path(), "qzv.test")) {
  for (const char* name : {"alice", "bob", "carol", "dave"})
    if (!server_->addAccount(name, password(name))) throw std::runtime_error(std::string("cannot register ") + name);
  if (!server_->start()) throw std::runtime_error("prosody did not start: " + server_->problem());
}

XmppTestBed::~XmppTestBed() {
  // Clients go first, so they end while the server they talk to still exists.
  clients_.clear();
  server_.reset();
}

void XmppTestBed::attach(Client& client) {
  Application& app = client.app->app();
  auto settings = server_->settings();
  // Quick retries keep the reconnection tests short.
  settings.firstRetry = std::chrono::milliseconds(50);
  settings.longestRetry = std::chrono::milliseconds(400);
  auto transport = std::make_shared<XmppTransport>(settings, app.dataDir() / "im-xmpp");
  installBedClient(client, std::move(transport));
}

XmppTestBed::Client& XmppTestBed::client(const std::string& name) {
  return bedClient(clients_, name, [this](Client& made) { attach(made); });
}

XmppTestBed::Client& XmppTestBed::signedIn(const std::string& name) {
  Client& c = client(name);
  auto outcome = c.im->login(ImUserName(name), password(name));
  EXPECT_TRUE(outcome.ok()) << name << ": " << (outcome ? "" : outcome.error().description);
  waitFor([&] { return c.events.saw("connected"); });
  return c;
}

XmppTestBed::Client& XmppTestBed::restart(const std::string& name) {
  return restartBedClient(client(name), [this](Client& made) { attach(made); });
}

XmppTestBed::Client& XmppTestBed::reinstall(const std::string& name) {
  // With the entry gone, client() finds nothing under the name and makes a new one.
  clients_.erase(name);
  return client(name);
}

void XmppTestBed::runReady() {
  for (auto& [name, client] : clients_) client.app->app().loop().runUntilIdle();
}

bool XmppTestBed::waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Each loop gets about 10 ms a round, so no client starves the others; with four clients the
    // deadline is looked at roughly every 40 ms.
    for (auto& [name, client] : clients_) client.app->app().loop().runUntil(done, std::chrono::milliseconds(10));
    // Without clients there is no loop to wait in, and going round would only spin until the
    // deadline.
    if (clients_.empty()) return done();
  }
  return true;
}

}  // namespace qzv::test
