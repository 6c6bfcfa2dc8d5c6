/*
 * Checks PictureCopies, which writes pictures to files on a background queue and shows them from
 * memory in the meantime. A test gives its copies, looks at what shows at once, then calls land()
 * and looks at the files. Once a copy has landed its file is what shows, while a copy that could
 * not be written goes on showing from memory.
 */
#include "platform/ui/image/PictureCopies.h"

#include "platform/core/BackgroundQueue.h"
#include "platform/device/ImageFile.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

// Pictures differ by width and shade, so a test can tell from the width alone which copy it is
// looking at.
Bitmap solid(int width, std::uint8_t shade) {
  Bitmap picture(width, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = shade;
      p[3] = 255;
    }
  return picture;
}

int fileWidth(const std::filesystem::path& file) {
  auto bitmap = ImageFile::read(file);
  return bitmap ? bitmap.value().width() : -1;
}

class PictureCopiesTest : public ::testing::Test {
 protected:
  // The queue is drained first and the loop run second, so that whatever the finished writes
  // posted to the loop is handled too.
  void land() {
    app->shared<BackgroundQueue>().drain();
    app.runUntilIdle();
  }
  int shownWidth(const std::filesystem::path& file) {
    ImagePtr image = copies().picture(file);
    return image ? image->pixelWidth() : -1;
  }
  PictureCopies& copies() { return app->shared<PictureCopies>(); }

  test::TestApp app;
  std::filesystem::path file = app->cachesDir() / "copy.png";
};

TEST_F(PictureCopiesTest, ACopyShowsBeforeItsFileLandsAndTheLastOfOneFileWins) {
  ImageFile::writePng(file, solid(5, 10));
  copies().write(file, solid(20, 40));
  copies().write(file, solid(30, 90));
  // Before the queue ran, the file may still hold the old picture; the copy shows.
  EXPECT_EQ(shownWidth(file), 30);
  land();
  EXPECT_EQ(fileWidth(file), 30);
  auto written = ImageFile::read(file);
  ASSERT_TRUE(written);
  EXPECT_EQ(written.value().pixel(0, 0)[0], 90);
  EXPECT_EQ(shownWidth(file), 30);
}

TEST_F(PictureCopiesTest, AfterItLandsTheFileIsWhatShows) {
  copies().write(file, solid(20, 40));
  land();
  // The copy was 20 wide, so a width of 7 shows that the picture in memory no longer hides the
  // file.
  ImageFile::writePng(file, solid(7, 40));  // replaced by someone else since
  EXPECT_EQ(shownWidth(file), 7);
  EXPECT_EQ(shownWidth(app->cachesDir() / "never-written.png"), -1);
}

TEST_F(PictureCopiesTest, ACopyThatCannotBeWrittenStillShows) {
  const auto blocked = app->cachesDir() / "not-a-folder";
  std::ofstream(blocked) << "a file where a folder should be";
  // Its parent is a plain file, so no file can be created at this path.
  const auto unwritable = blocked / "copy.png";
  copies().write(unwritable, solid(12, 40));
  land();
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  EXPECT_EQ(shownWidth(unwritable), 12);
}

TEST_F(PictureCopiesTest, EmptyingAFolderComesBetweenTheCopiesGivenBeforeAndAfter) {
  const auto folder = app->cachesDir() / "copies";
  copies().write(folder / "before.png", solid(20, 40));
  copies().emptyFolder(folder);
  // The emptying counts at once for what shows, even though the queue has not run yet.
  EXPECT_EQ(shownWidth(folder / "before.png"), -1);
  copies().write(folder / "after.png", solid(25, 40));
  copies().write(file, solid(15, 40));
  land();
  EXPECT_FALSE(std::filesystem::exists(folder / "before.png"));
  EXPECT_EQ(fileWidth(folder / "after.png"), 25);
  EXPECT_EQ(fileWidth(file), 15);
  // The folder is open to its owner alone.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace qzv
