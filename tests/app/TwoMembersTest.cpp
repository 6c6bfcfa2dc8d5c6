// Two members on one sample server, each in a qzv program of its own with
// its own data folder, taking turns as people would (tests/app/run/): what
// one does shows on the other's screens, through the server's kept state.
#include "generated/BuildPaths.h"
#include "tests/app/SampleServerProcess.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qzv::test {
namespace {

const std::filesystem::path tours = std::filesystem::path(QZV_SOURCE_DIR) / "tests" / "app" / "run";
const std::filesystem::path samplePhotos = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "photos";

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class TwoMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_GT(server.start(error), 0) << error;
    // As the run command does: the camera and the album see the sample photos.
    server.writeOverlay(overlay, samplePhotos, album);
  }

  // Runs qzv headless on the member's data folder with the tour; its output
  // when a step fails, else nothing.
  std::string take(const std::filesystem::path& data, const char* tour) {
    const std::filesystem::path log = folder.path() / "log.txt";
    const std::string command = "timeout 120 " + quoted(QZV_PROGRAM) + " --headless --config " + quoted(overlay) +
                                " --data " + quoted(data) + " --script " + quoted(tours / tour) + " --shots " +
                                quoted(folder.path() / "shots") + " > " + quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    return std::string(tour) + ": " + output.str();
  }

  TempDir folder;
  SampleServerProcess server{QZV_SAMPLE_SERVER, folder.path() / "server.sqlite"};
  std::filesystem::path overlay = folder.path() / "overlay.json";
  std::filesystem::path album = folder.path() / "album";
  std::filesystem::path qing = folder.path() / "qing";
  std::filesystem::path ming = folder.path() / "ming";
};

TEST_F(TwoMembersTest, ATradeAFollowAndACommentShowOnTheOtherMembersScreens) {
  // Each step names the screens of the other member that show the last one.
  ASSERT_EQ(take(qing, "QingPublishesFollowsAndPosts.txt"), "");
  ASSERT_EQ(take(ming, "MingBuysAndPays.txt"), "") << "小青 among his fans, her product in the market";
  ASSERT_EQ(take(qing, "QingShips.txt"), "") << "the paid order on her sold list";
  ASSERT_EQ(take(ming, "MingReceivesReviewsAndComments.txt"), "") << "the order shipped, her post in the feed";
  ASSERT_EQ(take(qing, "QingSeesTheReviewAndComment.txt"), "") << "the order received, his comment";
}

}  // namespace
}  // namespace qzv::test
