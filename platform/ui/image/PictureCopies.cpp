/*
 * Writes PNG copies on the background queue while pending_ serves them from memory. write() files
 * the bitmap under its path with a new generation, and written() drops that entry once the file
 * has landed. picture() asks pending_ first and the file second.
 */
#include "platform/ui/image/PictureCopies.h"

#include "platform/core/Application.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/core/OwnerOnlyFolders.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/image/ImageDecoder.h"

#include <utility>

namespace qzv {

PictureCopies::PictureCopies(Application& app) : app_(app) {}

void PictureCopies::write(const std::filesystem::path& file, Bitmap picture) {
  // The queue's task and the pending entry share one bitmap; being const, it can be read from both
  // threads.
  auto bitmap = std::make_shared<const Bitmap>(std::move(picture));
  const std::uint64_t generation = ++generation_;
  pending_[file] = {bitmap, nullptr, generation};
  app_.shared<BackgroundQueue>().async(
      [file, bitmap] { return static_cast<bool>(ImageFile::writePng(file, *bitmap)); },
      [this, alive = std::weak_ptr<bool>(alive_), file, generation](bool ok) {
        // The weak pointer expires with this object, so a write that ends later reports to nobody.
        if (alive.lock()) written(file, generation, ok);
      });
}

void PictureCopies::emptyFolder(const std::filesystem::path& folder) {
  // Dropped at once, before the folder is emptied; a write that lands later finds no entry to
  // drop.
  std::erase_if(pending_, [&](const auto& entry) { return entry.first.parent_path() == folder; });
  app_.shared<BackgroundQueue>().async(
      [folder] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        // A truthy result means an error, so the negation makes true stand for success.
        return !createOwnerOnlyFolders(folder);
      },
      [this, alive = std::weak_ptr<bool>(alive_)](bool ok) {
        if (alive.lock() && !ok) app_.log().info("a folder of picture copies could not be emptied");
      });
}

ImagePtr PictureCopies::picture(const std::filesystem::path& file) {
  auto entry = pending_.find(file);
  if (entry == pending_.end()) return ImageDecoder::decodeFile(file);
  Pending& pending = entry->second;
  if (!pending.image) pending.image = Image::fromBitmap(*pending.bitmap);
  return pending.image;
}

void PictureCopies::written(const std::filesystem::path& file, std::uint64_t generation, bool ok) {
  // A copy that did not land keeps showing from memory, as does a later copy
  // of the same file still on its way.
  if (!ok) return app_.log().info("a picture copy could not be written");
  auto entry = pending_.find(file);
  // If writes 1 and 2 go to one file, the end of 1 finds generation 2 and leaves the newer picture
  // in memory.
  if (entry != pending_.end() && entry->second.generation == generation) pending_.erase(entry);
}

}  // namespace qzv
