/*
 * Asks the photo library for pictures and turns the result into thumbnails and shared full-size
 * bitmaps. open() only starts the pick; the result arrives in its callback, which either reports a
 * cancel or error, or replaces the selection and then reports it.
 */
#include "platform/ui/services/MultiPhotoPicker.h"

#include "platform/core/Application.h"
#include "platform/device/PhotoLibrary.h"

#include <algorithm>
#include <cmath>

namespace qzv {

MultiPhotoPicker::MultiPhotoPicker(Application& app) : app_(app) {}

MultiPhotoPicker::~MultiPhotoPicker() { *alive_ = false; }

Bitmap MultiPhotoPicker::thumbnailOf(const Bitmap& image) {
  int longer = std::max(image.width(), image.height());
  if (longer <= thumbnailSide) return image;
  // For 3000 x 2000 the scale is 0.05, giving 150 x 100; for 4000 x 10 the height rounds to 0 and
  // is raised to 1.
  double scale = static_cast<double>(thumbnailSide) / longer;
  return image.resized(std::max(1, static_cast<int>(std::lround(image.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(image.height() * scale))));
}

bool MultiPhotoPicker::open(int limit) {
  PhotoLibrary* library = app_.find<PhotoLibrary>();
  if (!library) return false;
  PickOptions options;
  options.source = MediaSource::photoLibrary;
  options.images = true;
  options.movies = false;
  options.maxCount = std::max(limit, 1);
  library->pick(options, [this, alive = std::weak_ptr<bool>(alive_)](PickResult result) {
    // The picker holds the one strong reference, so an expired pointer means it is gone and its
    // members must not be touched.
    if (alive.expired()) return;
    if (result.status != PickResult::Status::picked) {
      if (onCancel_) onCancel_(result.status == PickResult::Status::cancelled ? std::string() : result.error);
      return;
    }
    std::vector<Photo> photos;
    for (PickedMedia& item : result.items) {
      // Skipped items can leave fewer photos than were picked, even none, and onFinish_ still
      // runs.
      if (item.kind != MediaKind::image || item.originalImage.empty()) continue;
      Photo photo;
      photo.file = item.sourceFile;
      // The thumbnail must be made before the next step moves the bitmap away.
      photo.thumbnail = thumbnailOf(item.originalImage);
      photo.fullResolution = std::make_shared<const Bitmap>(std::move(item.originalImage));
      photos.push_back(std::move(photo));
    }
    selection_ = std::move(photos);
    if (onFinish_) onFinish_(selection_);
  });
  return true;
}

}  // namespace qzv
