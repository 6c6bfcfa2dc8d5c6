/*
 * Runs a MultiPhotoPicker over a real folder of PNG files, with a scripted presenter standing in
 * for the person. A test sets person->choose, calls open and runs the app until idle; the answer
 * then arrives through the finish or cancel callback, which the fixture stores in finished and
 * cancelled. The choice must be scripted before the loop runs, because open only starts the work.
 */
#include "platform/device/FolderPhotoLibrary.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/services/MultiPhotoPicker.h"
#include "tests/support/TestApp.h"
#include "tests/support/device/ScriptedPhotoPicker.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

// A picture whose pixels tell its size and place apart.
Bitmap picture(int width, int height) {
  Bitmap bitmap(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.pixel(x, y);
      // The casts keep the low byte only, so in the 300-pixel-wide picture column 256 stores 0
      // again, as column 0 does.
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
    }
  return bitmap;
}

// The picker over a real library folder, the person's choice scripted.
class MultiPhotoPickerTest : public ::testing::Test {
 protected:
  MultiPhotoPickerTest() {
    std::filesystem::path root = app.dataDir();
    std::filesystem::create_directories(root / "library");
    pictures = {{"a.png", picture(300, 200)}, {"b.png", picture(40, 40)}, {"c.png", picture(100, 400)}};
    // Tests choose by index and expect candidates in this same order: 0 is a.png, 1 is b.png, 2 is
    // c.png.
    for (const auto& [name, bitmap] : pictures) {
      EXPECT_TRUE(ImageFile::writePng(root / "library" / name, bitmap).ok());
    }
    // A fourth file in the folder that must not become a candidate; the first test counts three.
    std::ofstream(root / "library" / "clip.mp4") << "not offered: only pictures";
    app->install<PhotoLibrary>(std::make_shared<FolderPhotoLibrary>(
        app.app(), PhotoFolders{root / "library", root / "camera", root / "album", root / "tmp"}));
    // The fixture keeps its own pointer to the presenter, so a test can change choose and read
    // shown after it is installed.
    app->install<PhotoPickerPresenter>(person);
    picker.setOnFinish([this](std::vector<MultiPhotoPicker::Photo> photos) { finished.push_back(std::move(photos)); });
    picker.setOnCancel([this](const std::string& error) { cancelled.push_back(error); });
  }

  std::vector<std::string> names(const std::vector<MultiPhotoPicker::Photo>& photos) {
    std::vector<std::string> files;
    for (const auto& photo : photos) files.push_back(photo.file.filename().string());
    return files;
  }

  test::TestApp app;
  std::vector<std::pair<std::string, Bitmap>> pictures;
  std::shared_ptr<test::ScriptedPhotoPicker> person = std::make_shared<test::ScriptedPhotoPicker>();
  // Initialised from app, so app has to stay declared above it.
  MultiPhotoPicker picker{app.app()};
  std::vector<std::vector<MultiPhotoPicker::Photo>> finished;
  std::vector<std::string> cancelled;
};

TEST_F(MultiPhotoPickerTest, EachChosenPhotoComesWithAThumbnailAndItsFullPicture) {
  // Deliberately not ascending, so that the result shows whether the order of choosing survives.
  person->choose = std::vector<std::size_t>{2, 0};
  ASSERT_TRUE(picker.open(2));
  app.runUntilIdle();
  ASSERT_EQ(person->shown.size(), 1u);
  EXPECT_EQ(person->shown[0].maxCount, 2);
  EXPECT_EQ(person->shown[0].candidates.size(), 3u) << "pictures only";
  ASSERT_EQ(finished.size(), 1u);
  const auto& photos = finished[0];
  EXPECT_EQ(names(photos), (std::vector<std::string>{"c.png", "a.png"})) << "in the order chosen";
  // The longer side is reduced to 150 and the other follows in proportion: 100 x 400 gives 37.5,
  // rounded to 38, by 150; 300 x 200 gives 150 x 100.
  struct Size2 {
    int width, height;
  } thumbs[] = {{38, 150}, {150, 100}};
  for (std::size_t i = 0; i < photos.size(); ++i) {
    // The first result is c.png, at index 2 of pictures, and the second is a.png, at index 0.
    const Bitmap& full = pictures[i == 0 ? 2 : 0].second;
    ASSERT_TRUE(photos[i].fullResolution);
    EXPECT_EQ(*photos[i].fullResolution, full);
    EXPECT_EQ(photos[i].thumbnail.width(), thumbs[i].width);
    EXPECT_EQ(photos[i].thumbnail.height(), thumbs[i].height);
  }
  EXPECT_TRUE(cancelled.empty());
}

TEST_F(MultiPhotoPickerTest, ASmallPhotoIsItsOwnThumbnail) {
  Bitmap small = picture(40, 40);
  EXPECT_EQ(MultiPhotoPicker::thumbnailOf(small), small);
  // A longer side of exactly 150 already fits and keeps its width.
  EXPECT_EQ(MultiPhotoPicker::thumbnailOf(picture(150, 20)).width(), 150);
  // Shrinking 3000 to 150 divides by 20, which would leave a height of 0.05; it has to be held at
  // 1.
  Bitmap wide = MultiPhotoPicker::thumbnailOf(picture(3000, 1));
  EXPECT_EQ(wide.width(), 150);
  EXPECT_EQ(wide.height(), 1) << "never below one pixel";
}

TEST_F(MultiPhotoPickerTest, TheSelectionIsRememberedUntilClearedAndTheCallersPicturesOutliveIt) {
  person->choose = std::vector<std::size_t>{1};
  picker.open(9);
  app.runUntilIdle();
  ASSERT_EQ(names(picker.selection()), std::vector<std::string>{"b.png"});
  std::shared_ptr<const Bitmap> kept = finished.at(0).at(0).fullResolution;
  EXPECT_EQ(kept, picker.selection()[0].fullResolution) << "one picture, shared";

  person->choose = std::nullopt;  // the person cancels the next time
  picker.open(9);
  app.runUntilIdle();
  // A plain cancel arrives as an empty string, which tells it apart from a failure, whose text is
  // not empty.
  EXPECT_EQ(cancelled, std::vector<std::string>{""});
  EXPECT_EQ(names(picker.selection()), std::vector<std::string>{"b.png"}) << "a cancel keeps the selection";

  picker.clearSelection();
  EXPECT_TRUE(picker.selection().empty());
  // The two owners are kept and the photo stored in finished[0]; the picker's own reference went
  // with clearSelection.
  EXPECT_EQ(kept.use_count(), 2) << "only the caller's copies hold it now";
  EXPECT_EQ(*kept, pictures[1].second);

  person->choose = std::vector<std::size_t>{0, 1};
  picker.open(2);
  app.runUntilIdle();
  EXPECT_EQ(names(picker.selection()), (std::vector<std::string>{"a.png", "b.png"})) << "a new choice replaces it";
}

TEST_F(MultiPhotoPickerTest, AMissingLibraryOrChoosingTooManyIsReportedAsNoPick) {
  person->choose = std::vector<std::size_t>{0, 1};
  // A limit of 0 is raised to 1, so the two scripted choices are one too many and end in the
  // cancel callback.
  picker.open(0);  // at least one photo may be chosen
  app.runUntilIdle();
  EXPECT_EQ(person->shown.at(0).maxCount, 1);
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_FALSE(cancelled[0].empty()) << "two photos where one was allowed";

  // The library service stays installed but its folder is gone, so the failure is reported through
  // the cancel callback once the loop has run.
  std::filesystem::remove_all(app.dataDir() / "library");
  picker.open(3);
  app.runUntilIdle();
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_NE(cancelled[1].find("does not exist"), std::string::npos) << cancelled[1];
  EXPECT_TRUE(finished.empty());
  EXPECT_TRUE(picker.selection().empty());

  // With the service itself removed, open refuses at once through its return value, and no loop is
  // needed.
  app->remove<PhotoLibrary>();
  EXPECT_FALSE(picker.open(3)) << "no library: nothing opens";
}

TEST_F(MultiPhotoPickerTest, AnAnswerAfterThePickerIsGoneReachesNoOne) {
  auto shortLived = std::make_unique<MultiPhotoPicker>(app.app());
  int heard = 0;
  shortLived->setOnFinish([&](std::vector<MultiPhotoPicker::Photo>) { ++heard; });
  shortLived->setOnCancel([&](const std::string&) { ++heard; });
  shortLived->open(3);
  // Destroyed after open but before the loop runs, so the answer is still outstanding. Both
  // callbacks raise heard, so neither a finish nor a cancel could slip by.
  shortLived.reset();
  app.runUntilIdle();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace qzv
