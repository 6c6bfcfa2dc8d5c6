// Decoded pictures kept in memory by address, the least recently used going
// first once their pixels pass the byte bound. Part of the ImageCache.
//
// Main-loop thread only.
#pragma once

#include "platform/ui/image/Image.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qzv {

class MemoryImageCache {
 public:
  explicit MemoryImageCache(std::size_t maxBytes);
  MemoryImageCache(const MemoryImageCache&) = delete;
  MemoryImageCache& operator=(const MemoryImageCache&) = delete;

  // The picture of `address`, now the most recently used; nullptr when absent.
  ImagePtr find(std::string_view address);
  // Keeps `image` for `address` (replacing an older one), then drops the least
  // recently used until within the bound. A picture larger than the whole
  // bound is not kept.
  void put(const std::string& address, ImagePtr image);
  void clear();

  std::size_t byteSize() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string address;
    ImagePtr image;
  };
  void erase(std::list<Entry>::iterator entry);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace qzv
