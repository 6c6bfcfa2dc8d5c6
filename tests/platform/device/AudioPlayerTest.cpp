/*
 * Plays short generated clips on the "silence" output and moves the application's clock by hand,
 * so the moment of each report is exact. The handlers that playerFor installs append to log and
 * progress, and the tests compare these after each advance.
 */
#include "platform/device/LocalAudioDevice.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

class AudioPlayerTest : public ::testing::Test {
 protected:
  // The handlers capture the fixture, so a player must not outlive it; the tests hold theirs in a
  // local variable.
  std::unique_ptr<AudioPlayer> playerFor(double seconds) {
    test::MediaFixtures::writeWav(clip, 440, seconds, 11025, 1);
    auto made = device.makePlayer(clip);
    EXPECT_TRUE(made) << made.error();
    auto player = std::move(made).value();
    player->setHandlers({[this] { log.push_back("start"); },
                         [this](double at) { progress.push_back(at); },
                         [this](bool ok) { log.push_back(ok ? "end" : "error"); }});
    return player;
  }
  test::TestApp app;
  LocalAudioDevice device{app.app(), "silence"};
  std::filesystem::path clip = app.dataDir() / "clip.wav";
  std::vector<std::string> log;
  std::vector<double> progress;
};

TEST_F(AudioPlayerTest, ReportsStartProgressAndEndOnTheLoopClock) {
  auto player = playerFor(1.5);
  EXPECT_NEAR(player->duration(), 1.5, 1e-3);
  ASSERT_TRUE(player->prepareToPlay());
  ASSERT_TRUE(player->play());
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  app.advance(1.4);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(log.size(), 1u);
  // A report about every 0.1 s gives 14 in 1.4 s; the bound leaves room for one fewer.
  ASSERT_GE(progress.size(), 13u);
  EXPECT_NEAR(progress.back(), 1.4, 1e-6);
  app.advance(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
  EXPECT_FALSE(player->isPlaying());
  // A natural end rewinds to zero, whereas stop keeps the position.
  EXPECT_EQ(player->currentTime(), 0.0);
}

TEST_F(AudioPlayerTest, StopKeepsThePositionAndRepeatsPlayAgain) {
  auto player = playerFor(1.0);
  player->play();
  app.advance(0.4);
  player->stop();
  app.advance(5.0);
  EXPECT_NEAR(player->currentTime(), 0.4, 1e-6);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  player->play();
  // Play resumes at 0.4 s, so 0.6 s more reaches the end of the 1.0 s clip.
  app.advance(0.6);
  EXPECT_EQ(log.back(), "end");

  log.clear();
  // One loop means one repeat: the clip still plays after 1.0 s and ends at 2.0 s. Start is
  // reported for both passes, end only after the last.
  player->setNumberOfLoops(1);
  player->play();
  app.advance(1.0);
  EXPECT_TRUE(player->isPlaying());
  app.advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "start", "end"}));
}

TEST_F(AudioPlayerTest, APlayerGoneBeforeItsEndReportsNothing) {
  auto player = playerFor(1.0);
  player->play();
  // Destroying the player must also cancel its pending reports: the clock then runs past the
  // clip's end and the log stays as it was.
  player.reset();
  app.advance(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(AudioPlayerTest, FilesThatAreNoSoundCannotBePlayed) {
  EXPECT_FALSE(device.makePlayer(app.dataDir() / "none.mp3"));
  test::MediaFixtures::writeText(app.dataDir() / "note.mp3", "not a sound");
  auto made = device.makePlayer(app.dataDir() / "note.mp3");
  ASSERT_FALSE(made);
  EXPECT_NE(made.error().find("note.mp3"), std::string::npos);
}

}  // namespace
}  // namespace qzv
