/*
 * Checks a transport that holds its calls back until a preparation function has run, then passes
 * them to an inner transport. The recording transport stands in as the inner one and samples a
 * shared flag at each call, while the preparation is what sets that flag, so an early call shows
 * up as a false entry. Where timing matters, a promise keeps the preparation blocked until the
 * test opens it. The tests cover the wait before a call, the single start of the preparation, and
 * the wait on destruction.
 */
#include "platform/im/ImPreparedTransport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace qzv::test {
namespace {

// Records each call and whether the preparation had run when it came.
class RecordingTransport : public ImTransport {
 public:
  // Keeps a reference to the test's flag, not a copy, so the flag has to outlive this object and
  // note() sees its value at the moment of the call.
  explicit RecordingTransport(const std::atomic<bool>& prepared) : prepared_(prepared) {}
  ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink>) override {
    note("signIn " + credentials.account.text());
    return ImSessionTicket{credentials.account, "s1", "r1"};
  }
  void signOut(const std::string& session, bool) override { note("signOut " + session); }
  ImResult<Json> call(const std::string& session, std::string_view method, const Json&) override {
    note("call " + session + " " + std::string(method));
    return Json::object();
  }
  ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) override {
    note("upload " + session + " " + file.filename().string());
    return std::string("f1");
  }
  ImFailure download(const std::string& session, const std::string& fileId, const std::filesystem::path&) override {
    note("download " + session + " " + fileId);
    return std::nullopt;
  }

  std::vector<std::string> calls;
  std::vector<bool> preparedAtCall;

 private:
  // Both vectors grow together, so index i in one and in the other describes the same call. There
  // is no lock: the tests read them only on the calling thread or after joining it.
  void note(std::string what) {
    calls.push_back(std::move(what));
    preparedAtCall.push_back(prepared_.load());
  }
  const std::atomic<bool>& prepared_;
};

// Whether the thread `tid` of this process is asleep (blocked on a lock or
// a future), read from its status line in /proc.
bool asleep(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the thread's name in brackets, which may itself hold spaces or ')', so the
  // search runs from the back. In "42 (a b) S 1" the last ')' is followed by a space and then the
  // state letter, hence end + 2.
  auto end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

TEST(ImPreparedTransportTest, EveryCallReachesTheServiceOnlyAfterThePreparation) {
  std::atomic<bool> prepared = false;
  auto inner = std::make_shared<RecordingTransport>(prepared);
  std::promise<void> gate;
  // A std::future can only be moved; share() gives a shared_future, which keeps the lambda
  // copyable.
  ImPreparedTransport transport(inner, [&prepared, opened = gate.get_future().share()] {
    opened.wait();
    prepared = true;
  });

  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"signIn alice", [&] { EXPECT_TRUE(transport.signIn(ImCredentials{"k", ImUserName("alice"), "pw", {}}, nullptr)); }},
      {"call s1 groups.mine", [&] { EXPECT_TRUE(transport.call("s1", "groups.mine", Json::object())); }},
      {"upload s1 a.jpg", [&] { EXPECT_EQ(transport.upload("s1", "/tmp/a.jpg").value(), "f1"); }},
      {"download s1 f1", [&] { EXPECT_FALSE(transport.download("s1", "f1", "/tmp/b.jpg")); }},
      {"signOut s1", [&] { transport.signOut("s1", true); }},
  };
  // The calls run on a thread of their own; the preparation is let finish
  // only once that thread waits (or has run through: a call that did not
  // wait), so a call that skips the wait always meets the unprepared service.
  std::atomic<pid_t> caller = 0;
  // Ends the wait below even if the calls run through without sleeping; otherwise a transport that
  // skips the wait would hang the test instead of failing it.
  std::atomic<bool> done = false;
  std::vector<std::string> expected;
  std::jthread calling([&] {
    caller = gettid();
    for (const auto& [name, make] : calls) {
      make();
      expected.push_back(name);
    }
    done = true;
  });
  while (caller == 0 || (!done && !asleep(caller))) std::this_thread::yield();
  gate.set_value();
  // The join comes before the vectors are read, as the calling thread fills them without a lock.
  calling.join();
  EXPECT_EQ(inner->calls, expected);
  EXPECT_EQ(inner->preparedAtCall, std::vector<bool>(calls.size(), true));
}

TEST(ImPreparedTransportTest, ThePreparationStartsOnceAtStartOrAtTheFirstCall) {
  struct Case {
    const char* name;
    bool started;  // start() before the calls
  };
  for (Case c : {Case{"start() and then a call", true}, Case{"a call alone", false}}) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> prepared = false;
    std::atomic<int> runs = 0;
    // Still 0 while the transport is constructed, so a preparation begun by the constructor could
    // record 0 in `seen` where 7 is expected.
    std::atomic<int> setting = 0;
    std::atomic<int> seen = -1;
    auto inner = std::make_shared<RecordingTransport>(prepared);
    ImPreparedTransport transport(inner, [&] {
      seen = setting.load();
      ++runs;
      prepared = true;
    });
    // What the preparation reads is only set after the construction.
    setting = 7;
    if (c.started) {
      // The second start() must not run the preparation again, nor may the two calls below: `runs`
      // has to end at 1.
      transport.start();
      transport.start();
    }
    EXPECT_TRUE(transport.call("s1", "groups.mine", Json::object()));
    EXPECT_TRUE(transport.call("s1", "groups.mine", Json::object()));
    EXPECT_EQ(seen, 7) << "the preparation ran before it was started";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(inner->preparedAtCall, std::vector<bool>(2, true));
  }
}

TEST(ImPreparedTransportTest, GoingAwayWaitsForThePreparation) {
  std::atomic<bool> prepared = false;
  std::promise<void> gate;
  {
    // Neither start() nor a call happens in this scope, yet `prepared` must be true after it, so
    // destroying the transport has to see the preparation through.
    ImPreparedTransport transport(std::make_shared<RecordingTransport>(prepared),
                                  [&prepared, opened = gate.get_future().share()] {
                                    opened.wait();
                                    prepared = true;
                                  });
    // Declared after the transport, so it is destroyed and joined first. The gate is therefore
    // open by the time the transport's destructor waits, and the two cannot block each other.
    std::jthread opener([&gate] { gate.set_value(); });
  }
  EXPECT_TRUE(prepared);
}

}  // namespace
}  // namespace qzv::test
