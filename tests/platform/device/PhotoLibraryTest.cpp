/*
 * Runs FolderPhotoLibrary against folders under the app's data directory, with a scripted picker
 * in place of a page. A pick lists the files of one source, offers them to the picker and turns
 * the chosen indexes into images or a movie copy; the tests compare these with the files they
 * wrote. Saving goes the other way, into the album folder. Answers arrive through callbacks, so
 * each test runs the loop until idle before it looks at them.
 */
#include "platform/device/FolderPhotoLibrary.h"
#include "platform/device/ImageFile.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/device/ScriptedPhotoPicker.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

class PhotoLibraryTest : public ::testing::Test {
 protected:
  // The library finds its picker through the app, so it has to be installed before the first pick.
  PhotoLibraryTest() { app->install<PhotoPickerPresenter>(picker); }

  PickResult pick(PickOptions options) {
    std::optional<PickResult> result;
    library.pick(options, [&](PickResult r) { result = std::move(r); });
    app.runUntilIdle();
    // A missing answer is reported here; the default result returned afterwards keeps the test
    // from reading an empty optional.
    EXPECT_TRUE(result.has_value()) << "the picker answered";
    return result.value_or(PickResult{});
  }

  test::TestApp app;
  std::filesystem::path root = app.dataDir();
  PhotoFolders folders{root / "Photos", root / "Camera", root / "Album", root / "tmp"};
  FolderPhotoLibrary library{app.app(), folders};
  std::shared_ptr<test::ScriptedPhotoPicker> picker = std::make_shared<test::ScriptedPhotoPicker>();
};

TEST_F(PhotoLibraryTest, APickedPhotoArrivesAsTheFilesPixelsWithAnOptionalSquareCrop) {
  Bitmap wide = test::MediaFixtures::pattern(12, 8);
  ASSERT_TRUE(ImageFile::writePng(folders.library / "b.png", wide));
  ASSERT_TRUE(ImageFile::writePng(folders.library / "a.png", test::MediaFixtures::pattern(3, 3)));
  test::MediaFixtures::writeText(folders.library / "notes.txt", "not offered");
  // b.png was written first, but the candidates are offered in name order, so index 1 means b.png
  // and index 0 a.png.
  picker->choose = std::vector<std::size_t>{1};

  PickResult plain = pick({});
  ASSERT_EQ(plain.status, PickResult::Status::picked) << plain.error;
  ASSERT_EQ(plain.items.size(), 1u);
  EXPECT_EQ(plain.items[0].sourceFile, folders.library / "b.png");
  EXPECT_EQ(plain.items[0].originalImage, wide);
  EXPECT_TRUE(plain.items[0].editedImage.empty());
  // Two candidates out of three files: the text file was left out.
  ASSERT_EQ(picker->shown.back().candidates.size(), 2u);
  EXPECT_EQ(picker->shown.back().candidates[0].file.filename(), "a.png");

  PickOptions editing;
  editing.allowsEditing = true;
  Bitmap square = pick(editing).items.at(0).editedImage;
  ASSERT_EQ(square.width(), 8);
  ASSERT_EQ(square.height(), 8);
  // The crop is the largest centred square: from 12 x 8 pixels it takes a side of 8, starting at x
  // = (12 - 8) / 2 = 2 and y = 0.
  EXPECT_EQ(square, wide.cropped(2, 0, 8, 8));
  // This repeats the check on one pixel without relying on cropped() for the expected value.
  EXPECT_EQ(*square.pixel(0, 0), *wide.pixel(2, 0));
}

TEST_F(PhotoLibraryTest, CancelMissingFoldersAndDamagedFilesNeverLookLikeAPick) {
  picker->choose = std::nullopt;
  // The folder has to exist, or the pick would fail for a missing source before the picker could
  // cancel it.
  std::filesystem::create_directories(folders.library);
  EXPECT_EQ(pick({}).status, PickResult::Status::cancelled);

  PickOptions camera;
  camera.source = MediaSource::camera;
  EXPECT_FALSE(library.isSourceTypeAvailable(MediaSource::camera));
  PickResult noCamera = pick(camera);
  EXPECT_EQ(noCamera.status, PickResult::Status::failed);
  EXPECT_NE(noCamera.error.find("no camera"), std::string::npos);
  // The one page shown is that of the cancelled pick above.
  EXPECT_TRUE(picker->shown.size() == 1u) << "no page opens for a missing source";

  test::MediaFixtures::writeText(folders.library / "broken.png", "not a picture");
  picker->choose = std::vector<std::size_t>{0};
  PickResult broken = pick({});
  EXPECT_EQ(broken.status, PickResult::Status::failed);
  // The error names the file, and no partly filled item comes with it.
  EXPECT_NE(broken.error.find("broken.png"), std::string::npos);
  EXPECT_TRUE(broken.items.empty());

  // broken.png is the one candidate, so index 7 lies outside the list and has to fail without
  // being read.
  picker->choose = std::vector<std::size_t>{7};
  EXPECT_EQ(pick({}).status, PickResult::Status::failed);
}

TEST_F(PhotoLibraryTest, SeveralPhotosUpToTheLimit) {
  // The .jpg is listed by its extension, although its content is PNG; this is what makes index 2
  // mean 3.png.
  for (const char* name : {"1.png", "2.jpg", "3.png"})
    ASSERT_TRUE(ImageFile::writePng(folders.library / name, test::MediaFixtures::pattern(4, 4)));
  PickOptions options;
  options.maxCount = 2;
  picker->choose = std::vector<std::size_t>{2, 0};
  PickResult two = pick(options);
  ASSERT_EQ(two.status, PickResult::Status::picked);
  ASSERT_EQ(two.items.size(), 2u);
  // The items keep the order of the choice and not that of the folder: index 2 was chosen first.
  EXPECT_EQ(two.items[0].sourceFile.filename(), "3.png");
  EXPECT_EQ(picker->shown.back().maxCount, 2);
  picker->choose = std::vector<std::size_t>{0, 1, 2};
  // Three choices against a limit of two fail as a whole; the list is not cut down to the first
  // two.
  EXPECT_EQ(pick(options).status, PickResult::Status::failed);
}

TEST_F(PhotoLibraryTest, APickedMovieIsACopyTheCallerMayRemove) {
  test::MediaFixtures::writeMovie(folders.camera / "clip.mp4", "isom", 1000, 4000);
  test::MediaFixtures::writeText(folders.camera / "shot.png", "");
  PickOptions movies;
  movies.source = MediaSource::camera;
  movies.images = false;
  movies.movies = true;
  PickResult result = pick(movies);
  ASSERT_EQ(result.status, PickResult::Status::picked) << result.error;
  // The picture in the same folder is not offered, because images are switched off.
  ASSERT_EQ(picker->shown.back().candidates.size(), 1u);
  const PickedMedia& movie = result.items.at(0);
  EXPECT_EQ(movie.kind, MediaKind::movie);
  EXPECT_NE(movie.movieFile, folders.camera / "clip.mp4");
  EXPECT_EQ(std::filesystem::file_size(movie.movieFile), std::filesystem::file_size(folders.camera / "clip.mp4"));
  // Deleting the picked file must not touch the camera's own, which is why the library hands out a
  // copy.
  std::filesystem::remove(movie.movieFile);
  EXPECT_TRUE(std::filesystem::exists(folders.camera / "clip.mp4"));
}

TEST_F(PhotoLibraryTest, SavingToTheAlbumWritesFilesAndReportsOnlyWhatWasWritten) {
  Bitmap photo = test::MediaFixtures::pattern(5, 7);
  std::optional<DeviceResult<std::filesystem::path>> saved;
  library.saveImage(photo, [&](DeviceResult<std::filesystem::path> r) { saved = std::move(r); });
  app.runUntilIdle();
  // The first operand asks whether an answer came, the second whether it was a success; the
  // message tells the two apart.
  ASSERT_TRUE(saved && *saved) << (saved ? saved->error() : "no answer");
  EXPECT_EQ(saved->value().parent_path(), folders.album);
  // Reading back equal pixels requires that the album format is lossless.
  EXPECT_EQ(ImageFile::read(saved->value()).value(), photo);
  EXPECT_TRUE(library.isSourceTypeAvailable(MediaSource::savedPhotosAlbum));

  test::MediaFixtures::writeMovie(root / "v.mp4", "mp42", 600, 600);
  // Cleared before each call, so that an earlier answer cannot stand in for one that never comes.
  saved.reset();
  library.saveVideo(root / "v.mp4", [&](DeviceResult<std::filesystem::path> r) { saved = std::move(r); });
  app.runUntilIdle();
  ASSERT_TRUE(saved && *saved);
  EXPECT_EQ(saved->value().extension(), ".mp4");

  saved.reset();
  library.saveVideo(root / "absent.mov", [&](DeviceResult<std::filesystem::path> r) { saved = std::move(r); });
  app.runUntilIdle();
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(*saved);

  test::MediaFixtures::writeText(root / "blocked", "a file where the album folder should be");
  // The album path leads through a regular file, so the folder cannot be created; the other
  // folders stay usable.
  FolderPhotoLibrary blocked(app.app(), {folders.library, folders.camera, root / "blocked" / "Album", folders.temporary});
  saved.reset();
  blocked.saveImage(photo, [&](DeviceResult<std::filesystem::path> r) { saved = std::move(r); });
  app.runUntilIdle();
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(*saved);
  EXPECT_NE(saved->error().find("Album"), std::string::npos);
}

}  // namespace
}  // namespace qzv
