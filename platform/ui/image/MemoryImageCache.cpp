/*
 * Keeps entries in a list ordered by use, with a map from address to list node, so finding, moving
 * to the front and evicting need no search through the list. erase() keeps list, map and byte sum
 * in step.
 */
#include "platform/ui/image/MemoryImageCache.h"

namespace qzv {

MemoryImageCache::MemoryImageCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

ImagePtr MemoryImageCache::find(std::string_view address) {
  auto found = index_.find(address);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->image;
}

void MemoryImageCache::put(const std::string& address, ImagePtr image) {
  if (auto found = index_.find(address); found != index_.end()) erase(found->second);
  if (!image || image->byteSize() > maxBytes_) return;
  entries_.push_front(Entry{address, std::move(image)});
  // The key views the string inside the list node, which stays in place when splice() reorders the
  // list.
  index_.emplace(entries_.front().address, entries_.begin());
  bytes_ += entries_.front().image->byteSize();
  while (bytes_ > maxBytes_) erase(std::prev(entries_.end()));
}

void MemoryImageCache::clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

void MemoryImageCache::erase(std::list<Entry>::iterator entry) {
  bytes_ -= entry->image->byteSize();
  // Removed from the index before the node, which owns the characters of the key.
  index_.erase(entry->address);
  entries_.erase(entry);
}

}  // namespace qzv
