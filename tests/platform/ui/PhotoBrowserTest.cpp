/*
 * Presents a PhotoBrowser with four pictures over a board and works it by swipes, taps and long
 * presses. Each gesture is followed by advancing the harness's time where an animation, a tap
 * delay or a save has to finish. Saving goes through a FolderPhotoLibrary into a real album
 * folder, so the tests judge it by the files found there.
 */
#include "platform/device/FolderPhotoLibrary.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/photo/PhotoBrowser.h"
#include "platform/ui/photo/ZoomView.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qzv::test {
namespace {

// A 4 x 2 picture, red on the left half and blue on the right.
Bitmap halvesPicture() {
  Bitmap picture(4, 2, 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      // Columns 0 and 1 are red, 2 and 3 blue, all opaque.
      p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = x < 2 ? 0 : 255, p[3] = 255;
    }
  return picture;
}

class PhotoBrowserTest : public ::testing::Test {
 protected:
  PhotoBrowserTest() {
    board = screen.open<ProbeBoard>("Empty_iPhone", journal);
    album = screen.testApp().dataDir() / "album";
    screen.app().install<PhotoLibrary>(std::make_shared<FolderPhotoLibrary>(
        screen.app(), PhotoFolders{screen.testApp().dataDir() / "library", screen.testApp().dataDir() / "camera",
                                   album, screen.testApp().dataDir() / "tmp"}));
    // The pages count from 0 and the browser starts on 1; the picture held in memory is page 3.
    browser = PhotoBrowser::make(screen.app(),
                                 {ImageRef::bundle("defaultImg.png"), ImageRef::bundle("placeholder_image.png"),
                                  ImageRef::bundle("backleft2.png"), ImageRef::memory(Image::fromBitmap(halvesPicture()))},
                                 1);
    board->present(browser, false);
    screen.window().layoutIfNeeded();
  }

  std::size_t albumFiles() const {
    // A directory_iterator throws on a missing folder, and the album need not exist before the
    // first save.
    if (!std::filesystem::exists(album)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(album), {}));
  }

  ScreenHarness screen;
  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> board;
  std::shared_ptr<PhotoBrowser> browser;
  std::filesystem::path album;
};

TEST_F(PhotoBrowserTest, ItOpensOnTheGivenPageAndSwipesThroughTheOthers) {
  EXPECT_EQ(browser->currentIndex(), 1);
  EXPECT_EQ(screen.frame("#photoPage1").x, 0) << "the second page fills the screen";
  // A swipe to the left moves one page forward.
  screen.swipe("#photoPages", -200, 0);
  screen.advance(0.5);
  EXPECT_EQ(browser->currentIndex(), 2);
  EXPECT_EQ(screen.frame("#photoPage2").x, 0);
}

TEST_F(PhotoBrowserTest, ASingleTapClosesItAndADoubleTapZoomsInstead) {
  screen.tap("#photoPage1");
  // The second tap comes soon enough to make a double tap. The full second afterwards gives a
  // wrongly pending single tap time to close the viewer, which must still be presented.
  screen.advance(0.1);
  screen.tap("#photoPage1");
  screen.advance(1);
  auto* page = dynamic_cast<ZoomView*>(screen.find("#photoPage1"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->zoomScale(), ZoomView::maximumScale);
  EXPECT_EQ(screen.stack().presented(), browser.get());

  // No second tap follows, so this one counts as single and closes the viewer even though the page
  // is zoomed.
  screen.tap("#photoPage1");
  screen.advance(1);
  EXPECT_EQ(screen.stack().presented(), nullptr);
}

TEST_F(PhotoBrowserTest, ALongPressOffersToSaveThePictureAndSavingClosesTheViewer) {
  // 0.9 seconds is too short to open the sheet and 1.2 is enough, so the threshold lies between
  // them.
  screen.longPress("#photoPage1", 0.9);
  EXPECT_EQ(screen.sheet(), nullptr);
  screen.longPress("#photoPage1", 1.2);
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"保存图片", "取消"}));
  // Cancelling writes no file and leaves the viewer open, ready for the second attempt.
  EXPECT_TRUE(screen.chooseSheet("取消"));
  EXPECT_EQ(albumFiles(), 0u);
  EXPECT_EQ(screen.stack().presented(), browser.get());

  screen.longPress("#photoPage1", 1.2);
  EXPECT_TRUE(screen.chooseSheet("保存图片"));
  screen.advance(1);
  EXPECT_EQ(albumFiles(), 1u);
  EXPECT_EQ(screen.stack().presented(), nullptr);
}

TEST_F(PhotoBrowserTest, APictureHeldInMemoryIsSavedWithItsPixels) {
  // Two swipes lead from page 1 over 2 to 3.
  screen.swipe("#photoPages", -200, 0);
  screen.advance(0.5);
  screen.swipe("#photoPages", -200, 0);
  screen.advance(0.5);
  ASSERT_EQ(browser->currentIndex(), 3);
  screen.longPress("#photoPage3", 1.2);
  EXPECT_TRUE(screen.chooseSheet("保存图片"));
  screen.advance(1);
  ASSERT_EQ(albumFiles(), 1u);
  // The iterator's first entry is the saved picture; the count asserted above makes sure there is
  // one to dereference.
  DeviceResult<Bitmap> saved = ImageFile::read(std::filesystem::directory_iterator(album)->path());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value(), halvesPicture());
}

}  // namespace
}  // namespace qzv::test
