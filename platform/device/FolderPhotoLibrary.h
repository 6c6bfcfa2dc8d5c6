// This machine's camera and photo library: the library offers the picture
// and movie files of a folder, the camera captures from its own folder (a
// camera exists when that folder does), and the album is a folder that saved
// items are written to. The person's choice comes from the installed
// PhotoPickerPresenter. A movie longer than maxMovieDuration (read from its
// movie header) is refused, as is one whose header cannot be read: without
// a video codec here a movie cannot be cut, recorded at another quality or
// trimmed by the person. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/PhotoLibrary.h"
#include "platform/device/PhotoPickerPresenter.h"

#include <memory>

namespace qzv {

class Application;

struct PhotoFolders {
  std::filesystem::path library;
  std::filesystem::path camera;
  std::filesystem::path album;
  std::filesystem::path temporary;  // where picked movies are copied
};

class FolderPhotoLibrary final : public PhotoLibrary {
 public:
  // Uses the folders of the build settings (DeviceFolders).
  explicit FolderPhotoLibrary(Application& app);
  FolderPhotoLibrary(Application& app, PhotoFolders folders);
  ~FolderPhotoLibrary() override { *alive_ = false; }
  FolderPhotoLibrary(const FolderPhotoLibrary&) = delete;
  FolderPhotoLibrary& operator=(const FolderPhotoLibrary&) = delete;

  bool isSourceTypeAvailable(MediaSource source) const override;
  void pick(PickOptions options, PickCallback done) override;
  void saveImage(const Bitmap& image, SaveCallback done) override;
  void saveVideo(const std::filesystem::path& video, SaveCallback done) override;
  bool isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path& video) const override;

  const PhotoFolders& folders() const { return folders_; }

 private:
  const std::filesystem::path& folderOf(MediaSource source) const;
  void finish(PickCallback done, PickResult result);
  PickResult collect(const std::vector<PickerCandidate>& candidates, const std::vector<std::size_t>& chosen,
                     const PickOptions& options);
  std::filesystem::path newAlbumFile(const std::string& extension) const;

  Application& app_;
  PhotoFolders folders_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
