// A photo library for screen tests: which sources exist, the outcome of the
// next pick (a picture, a movie, a cancel, a failure such as denied access)
// and of saving, with every request recorded.
#pragma once

#include "platform/device/PhotoLibrary.h"

#include "platform/core/Application.h"

#include <set>

namespace qzv::test {

class FakePhotoLibrary final : public PhotoLibrary {
 public:
  explicit FakePhotoLibrary(Application& app) : app_(app) {}

  // Erase an entry to play a device without that source, such as one with no camera.
  std::set<MediaSource> available = {MediaSource::photoLibrary, MediaSource::camera, MediaSource::savedPhotosAlbum};
  // Not used up by a pick: the same result is given again until the test sets another.
  PickResult nextPick = cancelled();
  // The error of the next saves; empty for success.
  std::string saveError;

  static PickResult cancelled() {
    PickResult result;
    result.status = PickResult::Status::cancelled;
    return result;
  }
  // Sets only the error and leaves the status at the default of PickResult.
  static PickResult failed(std::string error) {
    PickResult result;
    result.error = std::move(error);
    return result;
  }
  // One picked item holding the full image as the original and its centre square as the edited
  // version, as if the user had accepted a square crop.
  static PickResult picture(Bitmap image) {
    PickResult result;
    result.status = PickResult::Status::picked;
    PickedMedia item;
    item.originalImage = image;
    item.editedImage = image.centreSquare();
    result.items.push_back(std::move(item));
    return result;
  }
  // The file is only named in the result, not opened, so it need not exist unless the code under
  // test reads it.
  static PickResult movie(std::filesystem::path file) {
    PickResult result;
    result.status = PickResult::Status::picked;
    PickedMedia item;
    item.kind = MediaKind::movie;
    item.movieFile = std::move(file);
    result.items.push_back(std::move(item));
    return result;
  }

  bool isSourceTypeAvailable(MediaSource source) const override { return available.count(source) > 0; }
  // Records the options without checking them against available. The result is copied at the time
  // of the call, so a test must set nextPick before the screen asks, and done runs later from the
  // loop.
  void pick(PickOptions options, PickCallback done) override {
    picks.push_back(options);
    app_.loop().post([done = std::move(done), result = nextPick] { done(result); });
  }
  void saveImage(const Bitmap& image, SaveCallback done) override {
    savedImages.push_back(image);
    answerSave(std::move(done), "album/image.png");
  }
  // Records the path alone and copies no file. The reported place is made from the file name, so
  // "/tmp/a/clip.mp4" is answered with "album/clip.mp4".
  void saveVideo(const std::filesystem::path& video, SaveCallback done) override {
    savedVideos.push_back(video);
    answerSave(std::move(done), "album/" + video.filename().string());
  }
  bool isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path&) const override { return true; }

  std::vector<PickOptions> picks;
  std::vector<Bitmap> savedImages;
  std::vector<std::filesystem::path> savedVideos;

 private:
  // Shared end of both saves. The outcome is fixed here, before posting, so a saveError set after
  // the call touches later saves only. The request has been recorded by then, even when the save
  // fails.
  void answerSave(SaveCallback done, std::filesystem::path saved) {
    DeviceResult<std::filesystem::path> result =
        saveError.empty() ? DeviceResult<std::filesystem::path>(std::move(saved)) : DeviceError{saveError};
    app_.loop().post([done = std::move(done), result] {
      // A caller may pass an empty callback when it does not care about the outcome; calling one
      // would throw.
      if (done) done(result);
    });
  }
  Application& app_;
};

}  // namespace qzv::test
