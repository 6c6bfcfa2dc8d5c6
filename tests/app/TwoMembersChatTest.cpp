// Two qzv programs at once, headless, against one sample server and one
// Prosody server with the sample accounts and conversations, as the run
// command and its second client start them: 小青 waits in her chat with
// 小明 (tests/chat/run/TwoMembersFirst.txt) while 小明 writes to her
// (tests/chat/run/TwoMembersSecond.txt). Each tour's expect-text lines wait
// for their screens; neither process waits a fixed time.
#include "generated/BuildPaths.h"
#include "platform/core/Json.h"
#include "tests/app/SampleServerProcess.h"
#include "tests/support/TestApp.h"
#include "tools/im-server/ProsodySampleConversations.h"
#include "tools/im-server/ProsodyServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;
const std::filesystem::path tours = sourceDir / "tests" / "chat" / "run";
const std::filesystem::path imSamples = sourceDir / "tools" / "sample-server" / "data" / "im";
const std::filesystem::path photos = sourceDir / "tools" / "sample-server" / "photos";

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct Outcome {
  int status = -1;
  std::string output;
};

class TwoMembersChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_GT(sample.start(error), 0) << error;
    auto accounts = parseJson(readText(imSamples / "accounts.json"));
    ASSERT_TRUE(accounts && accounts->contains("accounts"));
    for (const auto& entry : (*accounts)["accounts"])
      ASSERT_TRUE(im.addAccount(textAt(entry, "username"), textAt(entry, "password")));
    ASSERT_TRUE(im.start()) << im.problem();
    auto seeded = ProsodySampleConversations::seed(im, folder.path() / "im", imSamples / "accounts.json",
                                                   imSamples / "conversations.json");
    ASSERT_TRUE(seeded.ok()) << seeded.error().description;
    const XmppSettings xmpp = im.settings();
    std::ofstream(overlay) << toJsonText(Json{{"server", sample.base()},
                                              {"camera_dir", photos.string()},
                                              {"photo_library_dir", photos.string()},
                                              {"album_dir", (folder.path() / "album").string()},
                                              {"im_xmpp_host", xmpp.host},
                                              {"im_xmpp_port", std::to_string(xmpp.port)},
                                              {"im_xmpp_domain", xmpp.domain},
                                              {"im_xmpp_files", xmpp.shareUrl}})
                           << "\n";
  }

  static std::string readText(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  // Runs one client with `tour` on a data folder of its own, `name`.
  std::future<Outcome> start(const std::string& name, const std::filesystem::path& tour, const std::string& env) {
    const std::filesystem::path own = folder.path() / name;
    std::filesystem::create_directories(own / "shots");
    std::string command = env + " timeout 240 " + quoted(QZV_PROGRAM) + " --headless --config " + quoted(overlay) +
                          " --data " + quoted(own / "data") + " --script " + quoted(tour) + " --shots " +
                          quoted(own / "shots") + " > " + quoted(own / "log.txt") + " 2>&1";
    return std::async(std::launch::async, [command, log = own / "log.txt"] {
      int status = std::system(command.c_str());
      return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(log)};
    });
  }

  bool shotExists(const std::string& name, const std::string& shot) const {
    return std::filesystem::is_regular_file(folder.path() / name / "shots" / (shot + ".png"));
  }

  TempDir folder;
  SampleServerProcess sample{QZV_SAMPLE_SERVER};
  ProsodyServer im{folder.path() / "im", "qzv.local"};
  std::filesystem::path overlay = folder.path() / "overlay.json";
};

TEST_F(TwoMembersChatTest, OneMemberWritesAndTheOtherReadsItInHerOpenChat) {
  // She waits up to a minute for his text, as the tour's own comment says;
  // both take the run's mark, as the run command gives it.
  const std::string mark = "QZV_TOUR_MARK='12月27日 09:30:00'";
  auto first = start("first", tours / "TwoMembersFirst.txt", mark + " QZV_SCRIPT_WAIT_LIMIT=60");
  auto second = start("second", tours / "TwoMembersSecond.txt", mark);
  Outcome writer = second.get();
  Outcome reader = first.get();
  EXPECT_EQ(writer.status, 0) << writer.output;
  EXPECT_EQ(reader.status, 0) << reader.output;
  EXPECT_TRUE(shotExists("second", "02-sent"));
  EXPECT_TRUE(shotExists("first", "03-received"));
}

TEST_F(TwoMembersChatTest, AGreetingAnEarlierRunLeftInTheArchiveDoesNotCountForThisRun) {
  // An earlier run on the same state left his greeting, with its own mark
  // and the members' summaries the client sends along.
  auto samples = parseJson(readText(imSamples / "conversations.json"));
  ASSERT_TRUE(samples && (*samples)["messages"].is_array() && !(*samples)["messages"].empty());
  Json greeting = (*samples)["messages"][0];
  ASSERT_EQ(textAt(greeting, "from"), "qzv10002");
  ASSERT_EQ(textAt(greeting, "to"), "qzv10001");
  greeting["id"] = "earlier-greeting";
  greeting["body"] = {{"type", 1}, {"text", "小青你好，我是小明（12月26日 09:30:00）"}};
  const std::filesystem::path earlier = folder.path() / "earlier.json";
  std::ofstream(earlier) << toJsonText(Json{{"messages", Json::array({greeting})}});
  auto seeded = ProsodySampleConversations::seed(im, folder.path() / "earlier", imSamples / "accounts.json", earlier);
  ASSERT_TRUE(seeded.ok()) << seeded.error().description;
  // Without him writing in this run, she waits in vain in the open chat.
  Outcome reader = start("first", tours / "TwoMembersFirst.txt",
                         "QZV_TOUR_MARK='12月27日 09:30:00'")
                       .get();
  EXPECT_NE(reader.status, 0) << reader.output;
  EXPECT_TRUE(shotExists("first", "02-chat")) << reader.output;
  EXPECT_FALSE(shotExists("first", "03-received"));
}

}  // namespace
}  // namespace qzv::test
