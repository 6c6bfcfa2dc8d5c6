// The product editor's photo list, in photo order (photo N is entry N - 1,
// at most four). Publishing keeps entries {"thum_img": the path of the
// photo's PNG copy, "img": the photo as Base64 JPEG}, each copy in a file
// "wearsTopPhoto<n>.png" of the editor's own folder, n counting up from 1
// and never reused (a replaced photo keeps its file). Editing keeps the rows
// of the server's photo list ({"img_id", "thum_img", ...}).
//
// A plain value owned by the editor. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/device/Bitmap.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace qzv {

class PictureCopies;

class WearsPhotoList {
 public:
  static constexpr std::size_t maxPhotos = 4;
  // The JPEG quality of an upload.
  static constexpr double jpegQuality = 0.6;

  // A picked photo made ready to publish: its upload form (JPEG at
  // jpegQuality, in Base64), nullopt when it cannot be encoded; its PNG copy
  // then goes to `file` through `copies`, which shows it until it is written.
  static std::optional<std::string> prepare(Bitmap picture, const std::filesystem::path& file,
                                            PictureCopies& copies);

  const Json& photos() const { return photos_; }
  std::size_t count() const { return photos_.size(); }
  bool empty() const { return photos_.empty(); }
  void replaceAll(Json photos);

  // The file a photo picked for photo `n` (0: a new photo) is kept in.
  std::filesystem::path fileFor(int n, const std::filesystem::path& folder) const;
  // Puts a picked photo in place of photo `n`, or after the others for 0
  // (its file number then is used up).
  void place(int n, const std::filesystem::path& file, std::string image64);
  // Removes photo `n`; the ones after it move up.
  void remove(int n);
  // Swaps photo `dragged` with the one on `slot`; false (nothing changes)
  // when the slot holds no photo. A photo on its own slot stays.
  bool swap(int dragged, int slot);
  // The server's "img_id" of photo `n`, or 0 when there is none.
  Json imgId(int n) const;
  // {"imgs": [{"img": ...}, ...]} in photo order.
  Json uploads() const;

 private:
  const Json* at(int n) const;

  Json photos_ = Json::array();
  int nextFile_ = 1;
};

}  // namespace qzv
