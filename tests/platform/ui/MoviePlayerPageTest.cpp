// The full-screen movie page: it plays once on screen, its times and bar
// follow the player on the loop's clock, it pauses and resumes, and it goes
// away at the end of the movie, on "完成", on a playback error and when the
// screen that showed it asks; a page released while playing stops the movie.
#include "platform/device/MoviePlayerPresenter.h"
#include "platform/device/TimedMoviePlayer.h"
#include "platform/ui/services/MoviePlayerBoard.h"
#include "platform/ui/services/ServicePages.h"
#include "platform/ui/view/ProgressBar.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/device/FakeMoviePlayer.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qzv::test {
namespace {

// settle() lets the page slide in or out.
class MoviePlayerPageTest : public ScreenTest {
 protected:
  MoviePlayerPageTest() : ScreenTest(1) {
    // Must come before pages() is used, which dereferences the presenter without a check. The
    // empty board gives the movie page a screen to appear over.
    installServicePages(screen.app());
    screen.open<ProbeBoard>("Empty_iPhone", makeJournal());
  }

  // A local movie of `seconds` on this machine's player.
  std::shared_ptr<TimedMoviePlayer> localMovie(double seconds) {
    std::filesystem::path file = screen.testApp().dataDir() / "intro.mp4";
    // The length is passed in thousandths of a second, so 8.5 becomes 8,500.
    MediaFixtures::writeMovie(file, "isom", 1000, static_cast<unsigned>(seconds * 1000));
    auto player = std::make_shared<TimedMoviePlayer>(screen.app(), file.string());
    player->prepareToPlay();
    return player;
  }

  MoviePlayerPresenter& pages() { return *screen.app().find<MoviePlayerPresenter>(); }
  bool pageShown() { return screen.stack().presented() != nullptr; }
};

TEST_F(MoviePlayerPageTest, PlaysOnScreenWithTheTimesFollowingTheMovieAndClosesAtItsEnd) {
  auto movie = localMovie(8.5);
  ASSERT_TRUE(pages().present(movie));
  EXPECT_FALSE(movie->isPlaying()) << "it starts once the page is on screen";
  settle();
  ASSERT_TRUE(movie->isPlaying());
  EXPECT_EQ(screen.text("#duration"), "0:08");
  EXPECT_EQ(screen.text("#state"), "正在播放");
  screen.advance(2.5);
  double elapsed = movie->currentPlaybackTime();
  EXPECT_EQ(screen.text("#elapsed"), "0:03") << "3.15 s played, shown at the last quarter second";
  auto* bar = dynamic_cast<ProgressBar*>(screen.find("#progress"));
  ASSERT_NE(bar, nullptr);
  // The bar moves only on ticks, so it may lag behind the player by up to one tick; the tolerance
  // is that tick as a share of the movie.
  EXPECT_NEAR(bar->progress(), elapsed / 8.5, MoviePlayerBoard::tickSeconds / 8.5);

  // About 3.15 seconds have played, so some 5.35 remain. The settle that follows is for the page
  // sliding out.
  screen.advance(8.5 - elapsed);
  settle();
  EXPECT_FALSE(pageShown()) << "the page closes itself when the movie ends";
  EXPECT_FALSE(movie->isPlaying());
}

TEST_F(MoviePlayerPageTest, PauseHoldsTheTimeAndPlayGoesOn) {
  auto movie = localMovie(20);
  pages().present(movie);
  settle();
  ASSERT_TRUE(screen.tap("#playPause"));
  EXPECT_FALSE(movie->isPlaying());
  EXPECT_EQ(screen.text("#state"), "已暂停");
  // The button names what a tap will do next, so it reads the opposite of the state label.
  EXPECT_EQ(screen.text("#playPause"), "播放");
  double held = movie->currentPlaybackTime();
  screen.advance(5);
  EXPECT_DOUBLE_EQ(movie->currentPlaybackTime(), held);
  ASSERT_TRUE(screen.tap("#playPause"));
  EXPECT_TRUE(movie->isPlaying());
  EXPECT_EQ(screen.text("#playPause"), "暂停");
  screen.advance(2);
  // The five paused seconds must not be made up for: the time is held + 2, not held + 7. The small
  // tolerance allows for rounding as the clock advances.
  EXPECT_NEAR(movie->currentPlaybackTime(), held + 2, 1e-6);
  EXPECT_TRUE(pageShown());
}

TEST_F(MoviePlayerPageTest, DoneStopsTheMovieAndClosesThePageWhileOtherMoviesEndingDoNot) {
  auto movie = std::make_shared<FakeMoviePlayer>(screen.app(), "http://127.0.0.1:8080/v.mp4");
  FakeMoviePlayer other(screen.app(), "other.mp4");
  pages().present(movie);
  settle();
  EXPECT_TRUE(movie->isPlaying());
  other.end();
  settle();
  ASSERT_TRUE(pageShown()) << "another player's end is not this page's";
  ASSERT_TRUE(screen.tap("#done"));
  // Checked before settling, because the tap itself has to stop the movie, not the end of the
  // slide.
  EXPECT_FALSE(movie->isPlaying());
  settle();
  EXPECT_FALSE(pageShown());
}

TEST_F(MoviePlayerPageTest, AMovieThatCannotPlayClosesThePageRightAway) {
  auto remote = std::make_shared<TimedMoviePlayer>(screen.app(), "http://127.0.0.1:8080/users/v.mp4");
  remote->prepareToPlay();
  pages().present(remote);
  settle();
  // One settle covers the page sliding in and the other its sliding out after the error.
  settle();
  EXPECT_FALSE(pageShown());
}

TEST_F(MoviePlayerPageTest, TheShowingScreenMayCloseThePageAndAReleasedPageStopsItsMovie) {
  auto first = std::make_shared<FakeMoviePlayer>(screen.app(), "a.mp4");
  pages().present(first);
  settle();
  FakeMoviePlayer stranger(screen.app(), "b.mp4");
  // The page belongs to the first movie, so a request naming another player must leave it open.
  pages().dismiss(stranger);
  settle();
  ASSERT_TRUE(pageShown());
  pages().dismiss(*first);
  settle();
  EXPECT_FALSE(pageShown());

  auto second = std::make_shared<FakeMoviePlayer>(screen.app(), "c.mp4");
  pages().present(second);
  settle();
  ASSERT_TRUE(second->isPlaying());
  screen.stack().dismiss(false);  // taken away from outside
  // Lets the page be released. The test still holds the movie, so it would play on if the page did
  // not stop it when going away.
  screen.runUntilIdle();
  EXPECT_FALSE(second->isPlaying());
}

TEST_F(MoviePlayerPageTest, WithoutAScreenThePageIsNotShownAndNothingPlays) {
  ScreenHarness bare;
  installServicePages(bare.app());
  auto movie = std::make_shared<FakeMoviePlayer>(bare.app(), "a.mp4");
  EXPECT_FALSE(bare.app().find<MoviePlayerPresenter>()->present(movie));
  // Gives a delayed start time to happen, so the check below covers more than the moment of the
  // refusal.
  bare.advance(1);
  EXPECT_FALSE(movie->isPlaying());
}

TEST(MoviePlayerBoardClockTest, TimesAreWholeSecondsCutDown) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 3723 is 3600 + 2 * 60 + 3, shown as 1:02:03; minutes get two digits only when hours stand
  // before them, as 65 gives 1:05. Negative values and NaN must give zero, and NaN has to be
  // caught before any conversion to an integer, which C++ leaves undefined.
  for (Case c : {Case{0, "0:00"}, Case{7.9, "0:07"}, Case{65, "1:05"}, Case{725, "12:05"}, Case{3723, "1:02:03"},
                 Case{-3, "0:00"}, Case{std::nan(""), "0:00"}})
    EXPECT_EQ(MoviePlayerBoard::clockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace qzv::test
