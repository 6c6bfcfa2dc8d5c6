/*
 * Picks one camera movie at a time through FolderPhotoLibrary and checks how its length is held
 * against maxMovieDuration. Each call of pickMovie rebuilds the camera folder with a single file,
 * scripts the picker to choose it and runs the loop until the answer is in.
 */
#include "platform/device/FolderPhotoLibrary.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/device/ScriptedPhotoPicker.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// The camera's movies under the 8-second limit of a video introduction.
class MovieLengthLimitTest : public ::testing::Test {
 protected:
  MovieLengthLimitTest() { app->install<PhotoPickerPresenter>(picker); }

  PickResult pickMovie(const std::string& name, Duration limit) {
    picker->choose.reset();
    // With the folder emptied, the file written next is the sole candidate, so index 0 below is
    // sure to mean it.
    std::filesystem::remove_all(folders.camera);
    std::filesystem::create_directories(folders.camera);
    // A name that is not in the table becomes a text file, which has no duration to read.
    if (auto at = movies.find(name); at != movies.end())
      test::MediaFixtures::writeMovie(folders.camera / name, "isom", 600, at->second);
    else
      test::MediaFixtures::writeText(folders.camera / name, "no movie header in here");
    picker->choose = std::vector<std::size_t>{0};
    PickOptions options;
    options.source = MediaSource::camera;
    options.images = false;
    options.movies = true;
    options.maxMovieDuration = limit;
    std::optional<PickResult> result;
    library.pick(options, [&](PickResult r) { result = std::move(r); });
    app.runUntilIdle();
    return result.value_or(PickResult{});
  }

  test::TestApp app;
  // Members are built in the order of declaration: the root needs the app, the folders need the
  // root, and the library needs both app and folders.
  std::filesystem::path root = app.dataDir();
  PhotoFolders folders{root / "Photos", root / "Camera", root / "Album", root / "tmp"};
  FolderPhotoLibrary library{app.app(), folders};
  std::shared_ptr<test::ScriptedPhotoPicker> picker = std::make_shared<test::ScriptedPhotoPicker>();
  // Durations in 1/600 s.
  std::map<std::string, unsigned> movies = {{"short.mp4", 600 * 5}, {"exact.mov", 600 * 8}, {"long.mp4", 600 * 9}};
};

TEST_F(MovieLengthLimitTest, AMovieLongerThanTheLimitOrOfUnknownLengthIsRefused) {
  struct Case {
    const char* file;
    // The limit is inclusive: exact.mov has 4800 / 600 = 8.0 seconds and is taken, while long.mp4
    // has 5400 / 600 = 9.0 and is refused.
    bool taken;
  } cases[] = {{"short.mp4", true}, {"exact.mov", true}, {"long.mp4", false}, {"damaged.mp4", false}};
  for (const Case& c : cases) {
    PickResult result = pickMovie(c.file, seconds(8));
    EXPECT_EQ(result.status, c.taken ? PickResult::Status::picked : PickResult::Status::failed) << c.file;
    EXPECT_EQ(result.items.size(), c.taken ? 1u : 0u) << c.file;
    EXPECT_EQ(result.error.empty(), c.taken) << c.file;
  }
  EXPECT_NE(pickMovie("long.mp4", seconds(8)).error.find("9.0 seconds"), std::string::npos);
}

TEST_F(MovieLengthLimitTest, WithoutALimitAnyLengthIsTaken) {
  // A zero limit means no limit, so the same 9-second movie that is refused above is picked here.
  EXPECT_EQ(pickMovie("long.mp4", Duration::zero()).status, PickResult::Status::picked);
}

}  // namespace
}  // namespace qzv
