#include "platform/im/ImPreparedTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace qzv::test {
namespace {

// Records each call and whether the preparation had run when it came.
class RecordingTransport : public ImTransport {
 public:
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
  void note(std::string what) {
    calls.push_back(std::move(what));
    preparedAtCall.push_back(prepared_.load());
  }
  const std::atomic<bool>& prepared_;
};

TEST(ImPreparedTransportTest, EveryCallReachesTheServiceOnlyAfterThePreparation) {
  std::atomic<bool> prepared = false;
  auto inner = std::make_shared<RecordingTransport>(prepared);
  std::promise<void> gate;
  ImPreparedTransport transport(inner, [&prepared, opened = gate.get_future().share()] {
    opened.wait();
    prepared = true;
  });
  std::jthread opener([&gate] { gate.set_value(); });

  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"signIn alice", [&] { EXPECT_TRUE(transport.signIn(ImCredentials{"k", ImUserName("alice"), "pw", {}}, nullptr)); }},
      {"call s1 groups.mine", [&] { EXPECT_TRUE(transport.call("s1", "groups.mine", Json::object())); }},
      {"upload s1 a.jpg", [&] { EXPECT_EQ(transport.upload("s1", "/tmp/a.jpg").value(), "f1"); }},
      {"download s1 f1", [&] { EXPECT_FALSE(transport.download("s1", "f1", "/tmp/b.jpg")); }},
      {"signOut s1", [&] { transport.signOut("s1", true); }},
  };
  std::vector<std::string> expected;
  for (const auto& [name, make] : calls) {
    make();
    expected.push_back(name);
  }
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
    ImPreparedTransport transport(std::make_shared<RecordingTransport>(prepared),
                                  [&prepared, opened = gate.get_future().share()] {
                                    opened.wait();
                                    prepared = true;
                                  });
    std::jthread opener([&gate] { gate.set_value(); });
  }
  EXPECT_TRUE(prepared);
}

}  // namespace
}  // namespace qzv::test
