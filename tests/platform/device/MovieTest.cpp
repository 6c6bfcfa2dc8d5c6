/*
 * Covers the life of a movie file: export to MPEG-4, conversion to a new file beside the original,
 * and playback. The fixture writes small movies into the app's data folder and turns the
 * exporter's callback into a return value by running the app's loop. Mpeg4Converter is tested with
 * the exporter that is installed in the app, and once without one. The player tests build on the
 * same fixture and collect playbackDidFinish notifications, so each can check how often, why and
 * for which player playback ended.
 */
#include "platform/device/FileMediaExporter.h"
#include "platform/device/LocalMoviePlayback.h"
#include "platform/device/Mpeg4Converter.h"
#include "platform/device/Mpeg4File.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

class MovieTest : public ::testing::Test {
 protected:
  ExportResult exportMovie(const std::filesystem::path& movie, const std::filesystem::path& output,
                           const std::string& preset = ExportPreset::highestQuality) {
    std::optional<ExportResult> result;
    exporter.exportToMpeg4(movie, output, preset, [&](ExportResult r) { result = std::move(r); });
    // The loop runs until the callback has set the result, for at most ten seconds, so a lost
    // answer fails the test and does not hang it.
    EXPECT_TRUE(app->loop().runUntil([&] { return result.has_value(); }, seconds(10)));
    return result.value_or(ExportResult{});
  }
  test::TestApp app;
  std::filesystem::path dir = app.dataDir();
  FileMediaExporter exporter{app.app()};
};

TEST_F(MovieTest, AnMpeg4MovieExportsAsACopyOfItsStreams) {
  test::MediaFixtures::writeMovie(dir / "capture.mov", "mp42", 600, 4800);
  auto presets = exporter.compatiblePresets(dir / "capture.mov");
  EXPECT_NE(std::find(presets.begin(), presets.end(), ExportPreset::highestQuality), presets.end());
  ExportResult done = exportMovie(dir / "capture.mov", dir / "capture.mp4");
  ASSERT_EQ(done.status, ExportResult::Status::completed) << done.error;
  EXPECT_EQ(done.output, dir / "capture.mp4");
  // The movie was written with 4800 units at 600 per second, so its length is exactly 8.0 seconds.
  EXPECT_EQ(Mpeg4File::duration(dir / "capture.mp4").value(), 8.0);
  EXPECT_EQ(std::filesystem::file_size(dir / "capture.mp4"), std::filesystem::file_size(dir / "capture.mov"));

  // Output and input may be the same path, although another existing output file is refused in the
  // next test.
  ExportResult inPlace = exportMovie(dir / "capture.mp4", dir / "capture.mp4");
  EXPECT_EQ(inPlace.status, ExportResult::Status::completed);
}

TEST_F(MovieTest, WhatCannotBeExportedFailsWithItsReasonAndWritesNothing) {
  test::MediaFixtures::writeMovie(dir / "quicktime.mov", "qt  ", 600, 600);
  // The text has no ISO media structure, so it fails for its content, while absent.mov fails for
  // want of a file.
  test::MediaFixtures::writeText(dir / "noise.mov", "RIFF....AVI LIST");
  test::MediaFixtures::writeMovie(dir / "ok.mp4", "isom", 1000, 1000);
  test::MediaFixtures::writeText(dir / "taken.mp4", "already here");
  struct Case {
    std::filesystem::path movie, output;
    const char* preset;
    const char* says;
  } cases[] = {
      {dir / "quicktime.mov", dir / "q.mp4", ExportPreset::highestQuality, "no video encoder"},
      {dir / "noise.mov", dir / "n.mp4", ExportPreset::highestQuality, "not an ISO media file"},
      {dir / "absent.mov", dir / "a.mp4", ExportPreset::highestQuality, "no movie file"},
      {dir / "ok.mp4", dir / "taken.mp4", ExportPreset::highestQuality, "already exists"},
      {dir / "ok.mp4", dir / "p.mp4", "lowQuality", "unknown export preset"},
  };
  for (const auto& c : cases) {
    ExportResult result = exportMovie(c.movie, c.output, c.preset);
    EXPECT_EQ(result.status, ExportResult::Status::failed) << c.movie;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
  }
  EXPECT_TRUE(exporter.compatiblePresets(dir / "quicktime.mov").empty());
  // taken.mp4 is not in this list because it existed from the start; its size is checked below.
  for (const char* name : {"q.mp4", "n.mp4", "a.mp4", "p.mp4"}) {
    EXPECT_FALSE(std::filesystem::exists(dir / name));
  }
  // "already here" is 12 bytes, so an unchanged size shows that the refused export did not replace
  // the file.
  EXPECT_EQ(std::filesystem::file_size(dir / "taken.mp4"), 12u);
}

TEST_F(MovieTest, AConvertedMovieGetsAnMpeg4FileOfItsOwnBesideIt) {
  test::MediaFixtures::writeMovie(dir / "camera.mov", "mp42", 600, 4800);
  test::MediaFixtures::writeMovie(dir / "already.mp4", "isom", 1000, 1000);
  test::MediaFixtures::writeText(dir / "taken.mp4", "another file");
  test::MediaFixtures::writeMovie(dir / "taken.mov", "mp42", 600, 600);
  test::MediaFixtures::writeMovie(dir / "quicktime.mov", "qt  ", 600, 600);
  // The converter is given the app and not an exporter, so the one it uses has to be installed
  // there first.
  app->install<MediaExporter>(std::make_shared<FileMediaExporter>(app.app()));
  struct Case {
    const char* movie;
    // Without a value the case expects no converted file; otherwise this is the name expected in
    // the same folder.
    std::optional<const char*> converted;
  } cases[] = {
      {"camera.mov", "camera.mp4"},
      {"already.mp4", "already-1.mp4"},  // never the movie itself
      {"taken.mov", "taken-1.mp4"},      // never an existing file
      {"quicktime.mov", std::nullopt},   // no preset suits it
      {"absent.mov", std::nullopt},
  };
  for (const Case& c : cases) {
    // The outer optional tells whether an answer came, the inner one whether it holds a file.
    // Assigning an empty inner optional still fills the outer one, so "not converted" can be told
    // from "not answered".
    std::optional<std::optional<std::filesystem::path>> result;
    Mpeg4Converter::convert2Mp4(app.app(), dir / c.movie, [&](std::optional<std::filesystem::path> file) { result = file; });
    ASSERT_TRUE(app->loop().runUntil([&] { return result.has_value(); }, seconds(10))) << c.movie;
    if (!c.converted) {
      EXPECT_FALSE(*result) << c.movie;
      continue;
    }
    ASSERT_TRUE(*result) << c.movie;
    EXPECT_EQ(**result, dir / *c.converted);
    EXPECT_TRUE(Mpeg4File::check(**result)) << c.movie;
  }
  // "another file" is 12 bytes too: converting taken.mov had to go to taken-1.mp4 and leave this
  // file alone.
  EXPECT_EQ(std::filesystem::file_size(dir / "taken.mp4"), 12u);

  // Without an exporter nothing is converted, and the answer still comes.
  app->remove<MediaExporter>();
  std::optional<std::optional<std::filesystem::path>> none;
  // camera.mov was converted above, so the missing exporter is what makes the difference now.
  Mpeg4Converter::convert2Mp4(app.app(), dir / "camera.mov", [&](std::optional<std::filesystem::path> file) { none = file; });
  app.runUntilIdle();
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(*none);
}

class MoviePlayerTest : public MovieTest {
 protected:
  MoviePlayerTest() {
    // The notification's object has to hold exactly a MoviePlayer pointer, since any_cast throws
    // for any other type.
    finishWatch = app->notifications().observe(MoviePlayer::playbackDidFinish, [this](const Notification& n) {
      finishes.push_back({std::any_cast<MoviePlayer*>(n.object), textAt(n.userInfo, "reason"), textAt(n.userInfo, "error")});
    });
  }
  struct Finish {
    MoviePlayer* player;
    std::string reason, error;
  };
  LocalMoviePlayback playback{app.app()};
  std::vector<Finish> finishes;
  // Declared last and therefore destroyed first, before the list that its callback appends to.
  Observation finishWatch;
};

TEST_F(MoviePlayerTest, ALocalMoviePlaysForItsDurationAndPostsTheEnd) {
  test::MediaFixtures::writeMovie(dir / "intro.mp4", "isom", 1000, 3500);
  // The address is a file URL here and a plain path in the tests below; makePlayer takes both.
  auto player = playback.makePlayer("file://" + (dir / "intro.mp4").string());
  player->prepareToPlay();
  EXPECT_DOUBLE_EQ(player->duration(), 3.5);
  player->play();
  // The movie lasts 3500 / 1000 = 3.5 seconds: at 3.4 it still plays, and the next 0.1 reaches the
  // end.
  app.advance(3.4);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(finishes.empty());
  app.advance(0.1);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].player, player.get());
  EXPECT_EQ(finishes[0].reason, "ended");
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(MoviePlayerTest, MoviesThisMachineCannotPlayEndWithAPlaybackError) {
  test::MediaFixtures::writeText(dir / "fake.mp4", "no movie");
  for (std::string address : {std::string("http://127.0.0.1:8080/users/v.mp4"), (dir / "fake.mp4").string(),
                              (dir / "gone.mp4").string()}) {
    // Cleared for each address, so that the count of one below belongs to this player alone.
    finishes.clear();
    auto player = playback.makePlayer(address);
    player->play();
    // A failed start is visible at once, while the notification is looked for after the loop has
    // gone idle.
    EXPECT_FALSE(player->isPlaying());
    app.runUntilIdle();
    ASSERT_EQ(finishes.size(), 1u) << address;
    EXPECT_EQ(finishes[0].reason, "playbackError");
    EXPECT_FALSE(finishes[0].error.empty());
  }
}

TEST_F(MoviePlayerTest, AStoppedOrDestroyedPlayerPostsNothing) {
  test::MediaFixtures::writeMovie(dir / "intro.mp4", "isom", 1000, 1000);
  auto stopped = playback.makePlayer((dir / "intro.mp4").string());
  stopped->play();
  app.advance(0.5);
  stopped->stop();
  auto gone = playback.makePlayer((dir / "intro.mp4").string());
  gone->play();
  // Destroying a playing player has to cancel its end as well, or the notification would carry a
  // dangling pointer.
  gone.reset();
  // Five seconds lie far beyond the end of both one-second movies, so an end that was still
  // scheduled would show up here.
  app.advance(5);
  EXPECT_TRUE(finishes.empty());
  // The position stays where stop() left it, although the clock has moved on.
  EXPECT_DOUBLE_EQ(stopped->currentPlaybackTime(), 0.5);
}

}  // namespace
}  // namespace qzv
