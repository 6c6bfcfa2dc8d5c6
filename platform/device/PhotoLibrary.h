// The camera, the photo library and the saved-photos album: whether a source
// exists, picking pictures or movies from it (the person's choice comes from
// a PhotoPickerPresenter), and saving pictures and videos to the album. An
// Application service (app.install<PhotoLibrary>()); main-loop thread only;
// every callback runs on the main loop, once.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/device/DeviceResult.h"

#include "platform/core/Clock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qzv {

enum class MediaSource { photoLibrary, camera, savedPhotosAlbum };
enum class MediaKind { image, movie };

struct PickOptions {
  MediaSource source = MediaSource::photoLibrary;
  bool images = true;
  bool movies = false;
  // Pictures come back with a square crop as the edited image.
  bool allowsEditing = false;
  // How many items the person may choose (1 for the plain picker).
  int maxCount = 1;
  // Longest movie taken, from the camera or the library (a longer one fails
  // the pick); zero for no limit.
  Duration maxMovieDuration{};
};

struct PickedMedia {
  MediaKind kind = MediaKind::image;
  std::filesystem::path sourceFile;   // the file in the library or camera folder
  Bitmap originalImage;               // pictures: the file's pixels (RGBA)
  Bitmap editedImage;                 // pictures with allowsEditing: the square crop; else empty
  std::filesystem::path movieFile;    // movies: a copy of its own that the caller may remove
};

struct PickResult {
  enum class Status { picked, cancelled, failed };
  Status status = Status::failed;
  std::vector<PickedMedia> items;  // picked: in the order chosen
  std::string error;               // failed: why
};

using PickCallback = std::function<void(PickResult)>;
using SaveCallback = std::function<void(DeviceResult<std::filesystem::path>)>;

class PhotoLibrary {
 public:
  virtual ~PhotoLibrary() = default;

  virtual bool isSourceTypeAvailable(MediaSource source) const = 0;
  // Offers the source's files of the asked kinds to the person and reports
  // their choice; an unavailable source or unreadable file is a failure.
  virtual void pick(PickOptions options, PickCallback done) = 0;

  // Saves a picture (PNG) or a copy of a video file to the saved-photos
  // album; reports the saved file only after it was written.
  virtual void saveImage(const Bitmap& image, SaveCallback done) = 0;
  virtual void saveVideo(const std::filesystem::path& video, SaveCallback done) = 0;
  virtual bool isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path& video) const = 0;
};

}  // namespace qzv
