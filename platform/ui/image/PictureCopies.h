// Local PNG copies of pictures the member picked, written on the background
// queue so that nobody waits for them: until a copy's file is written, the
// picture it holds is shown from memory; later copies of one file land in
// the order given (each written atomically). A copy that cannot be written
// is logged, its file left as it was, and its picture kept in memory.
//
// One per Application (app.shared<PictureCopies>()). Main-loop thread only;
// the files are written on the background queue.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/ui/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace qzv {

class Application;

class PictureCopies {
 public:
  explicit PictureCopies(Application& app);
  PictureCopies(const PictureCopies&) = delete;
  PictureCopies& operator=(const PictureCopies&) = delete;

  // Writes `picture` to `file` as PNG; picture(file) shows it from now on.
  void write(const std::filesystem::path& file, Bitmap picture);
  // Empties `folder` (made again, owner only) after the copies already
  // given land, before any given later; its copies in flight stop showing.
  void emptyFolder(const std::filesystem::path& folder);
  // The picture of `file` at scale 1: the copy still being written, else
  // the file's picture; nullptr when there is neither.
  ImagePtr picture(const std::filesystem::path& file);

 private:
  struct Pending {
    std::shared_ptr<const Bitmap> bitmap;
    ImagePtr image;  // made when first shown
    std::uint64_t generation = 0;
  };
  void written(const std::filesystem::path& file, std::uint64_t generation, bool ok);

  Application& app_;
  std::map<std::filesystem::path, Pending> pending_;
  std::uint64_t generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
