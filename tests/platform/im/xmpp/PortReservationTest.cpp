// Ports reserved for a test server: held against other reservations of this
// and other processes until their holder ends, never one with a socket bound
// to it, never one the system may give an outgoing connection.
#include "tests/platform/im/xmpp/BoundSocket.h"
#include "tools/im-server/PortReservation.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

using Range = PortReservation::Range;

// A child process that runs `work` with the write end of a pipe and, if it
// returns, waits until killed; the parent reads what it wrote.
class Child {
 public:
  template <typename Work>
  explicit Child(Work work) {
    int pipes[2];
    if (::pipe(pipes) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipes[0]);
      work(pipes[1]);
      for (;;) ::pause();
    }
    ::close(pipes[1]);
    from_ = pipes[0];
  }
  ~Child() {
    kill();
    ::close(from_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The next number the child wrote; -1 when it wrote none.
  int read() {
    int value = -1;
    return ::read(from_, &value, sizeof value) == sizeof value ? value : -1;
  }
  // Ends the child as a crash would: no destructor of its runs.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int from_ = -1;
};

void tell(int to, int value) {
  if (::write(to, &value, sizeof value) != sizeof value) ::_exit(2);
}

TEST(PortReservation, APortHeldByOneReservationIsRefusedToAnotherUntilItEnds) {
  std::optional<PortReservation> first = PortReservation::any();
  const int port = first->port();
  EXPECT_FALSE(PortReservation::of(port).has_value());
  EXPECT_THROW(PortReservation::any(Range{port, port}), std::runtime_error);
  EXPECT_NE(PortReservation::any().port(), port);
  {
    // A move hands the hold on, it does not end it.
    PortReservation moved = std::move(*first);
    first.reset();
    EXPECT_EQ(moved.port(), port);
    EXPECT_FALSE(PortReservation::of(port).has_value());
  }
  auto again = PortReservation::of(port);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->port(), port);
}

TEST(PortReservation, AnotherProcessGetsNoHeldPortAndAPortOfAProcessThatDiedIsFreeAgain) {
  PortReservation ours = PortReservation::any();
  Child asking([port = ours.port()](int to) {
    tell(to, PortReservation::of(port).has_value() ? 1 : 0);
    tell(to, PortReservation::any(Range{port, port + 1}).port());
  });
  EXPECT_EQ(asking.read(), 0) << "the child got port " << ours.port() << " that the parent holds";
  int other = asking.read();
  // The neighbour may be taken by someone else; then the child reserved nothing.
  if (other != -1) {
    EXPECT_EQ(other, ours.port() + 1);
  }

  Child holding([](int to) {
    auto theirs = PortReservation::any();
    tell(to, theirs.port());
    for (;;) ::pause();  // holding it until killed
  });
  int theirs = holding.read();
  ASSERT_GT(theirs, 0);
  EXPECT_FALSE(PortReservation::of(theirs).has_value());
  holding.kill();
  EXPECT_TRUE(PortReservation::of(theirs).has_value()) << "port " << theirs << " stayed held after its holder died";
}

TEST(PortReservation, APortWithASocketBoundToItIsNotReserved) {
  struct Case {
    const char* what;
    std::uint32_t address;
    bool listening;
  };
  for (const Case& c : {Case{"a loopback listener", INADDR_LOOPBACK, true}, Case{"a listener on all addresses", INADDR_ANY, true},
                        Case{"a bound socket that does not listen", INADDR_LOOPBACK, false}}) {
    int port = 0;
    std::optional<BoundSocket> socket;
    {
      // Reserved while the socket is bound, so that nobody else takes it meanwhile.
      auto free = PortReservation::any();
      port = free.port();
      socket.emplace(c.address, port, c.listening);
    }
    EXPECT_FALSE(PortReservation::of(port).has_value()) << c.what;
    EXPECT_THROW(PortReservation::any(Range{port, port}), std::runtime_error) << c.what;
    socket.reset();
    EXPECT_TRUE(PortReservation::of(port).has_value()) << c.what << ": port " << port << " once closed";
  }
}

TEST(PortReservation, PortsAreReservedOutsideTheSystemsRangeOfLocalPorts) {
  int low = 0, high = 0;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
  ASSERT_GT(low, 0);
  std::vector<PortReservation> held;
  for (int i = 0; i < 20; ++i) {
    held.push_back(PortReservation::any());
    int port = held.back().port();
    EXPECT_TRUE(port < low || port > high) << port << " is in " << low << "-" << high;
    EXPECT_GE(port, 1024);
  }

  // Below the range from 20000 while a thousand ports are left there; else
  // above it; else the range cannot be avoided.
  struct Case {
    int low, high;
    Range expected;
  };
  for (const Case& c : {Case{32768, 60999, {20000, 32767}}, Case{21000, 60999, {20000, 20999}},
                        Case{20999, 64000, {64001, 65535}}, Case{1024, 30000, {30001, 65535}},
                        Case{10000, 19999, {20000, 65535}}, Case{1024, 65000, {20000, 65535}}}) {
    Range got = PortReservation::candidatesOutside(c.low, c.high);
    EXPECT_EQ(got.first, c.expected.first) << c.low << "-" << c.high;
    EXPECT_EQ(got.last, c.expected.last) << c.low << "-" << c.high;
  }
}

}  // namespace
}  // namespace qzv::test
