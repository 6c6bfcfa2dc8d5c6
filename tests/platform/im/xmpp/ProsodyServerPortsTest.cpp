// The test server's ports: its own while the object lives, kept over a
// restart, and a start that cannot bind them is a failure that says why.
#include "platform/im/xmpp/XmppLink.h"
#include "tests/platform/im/xmpp/BoundSocket.h"
#include "tests/support/TestApp.h"
#include "tools/im-server/PortReservation.h"
#include "tools/im-server/ProsodyServer.h"

#include <netinet/in.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qzv::test {
namespace {

class ProsodyServerPorts : public ::testing::Test {
 protected:
  // Registers alice before any start. A throw here fails the test before its body runs.
  ProsodyServerPorts() : server(folder.path(), "qzv.test") {
    if (!server.addAccount("alice", "alice-pw")) throw std::runtime_error("cannot register alice");
  }

  // The server that listens is ours: alice signs in.
  bool aliceSignsIn() {
    // The settings are read at each call, so the link follows the server when its ports change.
    XmppLink link(server.settings(), "alice@qzv.test", "alice-pw", XmppLink::Events{});
    auto failure = link.open();
    if (failure) ADD_FAILURE() << failure->description;
    return !failure;
  }

  std::string config() const {
    std::ifstream in(server.configFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Declared before the server, which works inside it, and so removed after it.
  TempDir folder;
  ProsodyServer server;
};

TEST_F(ProsodyServerPorts, TheServersPortsStayItsOwnWhileItIsDownAndEndWithIt) {
  ASSERT_TRUE(server.start()) << server.problem();
  server.stop();
  for (int port : {server.clientPort(), server.httpPort()})
    EXPECT_FALSE(PortReservation::of(port).has_value()) << port << " could be reserved while the server was down";
  const int client = server.clientPort();
  ASSERT_TRUE(server.start()) << server.problem();
  EXPECT_EQ(server.clientPort(), client);
  EXPECT_TRUE(aliceSignsIn());

  // Never started: its ports are picked and held from construction on, and differ from those of
  // the running server.
  auto other = std::make_unique<ProsodyServer>(folder.path() / "other", "qzv.test");
  const int ports[] = {other->clientPort(), other->httpPort()};
  EXPECT_NE(ports[0], ports[1]);
  for (int port : ports) {
    EXPECT_NE(port, server.clientPort());
    EXPECT_NE(port, server.httpPort());
  }
  // Ends the holds, so the ports can be reserved again.
  other.reset();
  for (int port : ports) EXPECT_TRUE(PortReservation::of(port).has_value()) << port << " stayed held";
}

// Once the server has run, its ports are fixed: a restart fails rather than moves, so clients keep
// a valid address.
TEST_F(ProsodyServerPorts, ARestartOnAPortSomeoneElseTookFailsWithTheServersWordsAndKeepsThePorts) {
  ASSERT_TRUE(server.start()) << server.problem();
  struct Case {
    const char* which;
    int port;
  };
  for (const Case& c : {Case{"client", server.clientPort()}, Case{"http", server.httpPort()}}) {
    server.stop();
    {
      // The reservation keeps out other reservations, not a plain bind, so this socket can take
      // the port of the stopped server.
      BoundSocket squatter(INADDR_LOOPBACK, c.port, true);
      EXPECT_FALSE(server.start()) << c.which;
      EXPECT_FALSE(server.isRunning()) << c.which;
      EXPECT_NE(server.problem().find("Failed to open server port " + std::to_string(c.port)), std::string::npos)
          << c.which << ": " << server.problem();
      // Compares as std::string, since == on two char pointers would compare addresses.
      EXPECT_EQ(c.port, c.which == std::string("client") ? server.clientPort() : server.httpPort());
    }
    // The squatter closed with its block, so the same port works again and the earlier problem is
    // cleared.
    ASSERT_TRUE(server.start()) << c.which << ": " << server.problem();
    EXPECT_TRUE(server.problem().empty());
    EXPECT_TRUE(aliceSignsIn()) << c.which;
  }
}

// Before the first start nobody has been given the ports, so here the server may choose others
// instead of failing.
TEST_F(ProsodyServerPorts, AFirstStartOnAPortSomeoneElseTookMovesToNewPorts) {
  const int taken = server.clientPort();
  // Stays bound to the end of the test, so the old port cannot become free during the start.
  BoundSocket squatter(INADDR_LOOPBACK, taken, true);
  ASSERT_TRUE(server.start()) << server.problem();
  EXPECT_NE(server.clientPort(), taken);
  // Settings, accessors and the written configuration must all name the new port, or clients would
  // look for the server elsewhere.
  EXPECT_EQ(server.settings().port, server.clientPort());
  // The server was told the new ports.
  const std::string written = config();
  EXPECT_NE(written.find("c2s_ports = { " + std::to_string(server.clientPort()) + " }"), std::string::npos) << written;
  EXPECT_NE(written.find("http_ports = { " + std::to_string(server.httpPort()) + " }"), std::string::npos) << written;
  EXPECT_TRUE(aliceSignsIn());
}

}  // namespace
}  // namespace qzv::test
