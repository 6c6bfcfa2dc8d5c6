/*
 * Holds the editor's photos as a JSON array addressed by 1-based photo numbers. Bounds checks go
 * through at(), so an unknown number gives null, 0 or no change. For a picked photo, fileFor names
 * the file, prepare encodes the picture and place records both.
 */
#include "market/WearsPhotoList.h"

#include "common/PhotoPick.h"
#include "platform/ui/image/PictureCopies.h"

#include <utility>

namespace qzv {

std::optional<std::string> WearsPhotoList::prepare(Bitmap picture, const std::filesystem::path& file,
                                                   PictureCopies& copies) {
  // Encoding comes first because write takes the picture by move; a failed encoding writes no
  // file.
  auto image64 = jpegBase64(picture, jpegQuality);
  if (image64) copies.write(file, std::move(picture));
  return image64;
}

void WearsPhotoList::replaceAll(Json photos) { photos_ = photos.is_array() ? std::move(photos) : Json::array(); }

const Json* WearsPhotoList::at(int n) const {
  // 0 must be caught before the subtraction: it would pass the size test and index entry -1.
  if (n < 1 || static_cast<std::size_t>(n) > photos_.size()) return nullptr;
  return &photos_[static_cast<std::size_t>(n - 1)];
}

// Doesn't advance the counter, so asking twice for a new photo gives the same name until place()
// appends one.
std::filesystem::path WearsPhotoList::fileFor(int n, const std::filesystem::path& folder) const {
  if (const Json* photo = at(n)) return textAt(*photo, "thum_img");
  return folder / ("wearsTopPhoto" + std::to_string(nextFile_) + ".png");
}

void WearsPhotoList::place(int n, const std::filesystem::path& file, std::string image64) {
  Json entry = {{"thum_img", file.string()}, {"img", std::move(image64)}};
  if (at(n)) {
    photos_[static_cast<std::size_t>(n - 1)] = std::move(entry);
    return;
  }
  // A full list drops the photo and leaves its file number free. Otherwise the counter only grows:
  // after adding three photos and removing one, the next file is wearsTopPhoto4.png, which can't
  // clash with a remaining copy.
  if (photos_.size() >= maxPhotos) return;
  photos_.push_back(std::move(entry));
  ++nextFile_;
}

void WearsPhotoList::remove(int n) {
  if (at(n)) photos_.erase(photos_.begin() + (n - 1));
}

bool WearsPhotoList::swap(int dragged, int slot) {
  if (!at(dragged) || !at(slot)) return false;
  std::swap(photos_[static_cast<std::size_t>(dragged - 1)], photos_[static_cast<std::size_t>(slot - 1)]);
  return true;
}

Json WearsPhotoList::imgId(int n) const {
  const Json* photo = at(n);
  const Json* id = photo ? member(*photo, "img_id") : nullptr;
  // A missing photo, a missing "img_id" and a null one all give 0.
  return id && !id->is_null() ? *id : Json(0);
}

Json WearsPhotoList::uploads() const {
  Json imgs = Json::array();
  for (const Json& photo : photos_) imgs.push_back({{"img", textAt(photo, "img")}});
  return {{"imgs", std::move(imgs)}};
}

}  // namespace qzv
