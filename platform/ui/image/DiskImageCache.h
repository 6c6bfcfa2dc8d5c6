// The encoded bytes of fetched pictures as files of one folder (under the
// caches folder), each named by the SHA-256 of its address so that no
// address can name a path. The total size stays within a byte bound: the
// least recently used files go first. Survives a restart: opening reads the
// folder back, ordered by the files' times. Part of the ImageCache.
//
// Main-loop thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class DiskImageCache {
 public:
  // Opens (creating) `folder`, drops half-written files, then trims to `maxBytes`.
  DiskImageCache(std::filesystem::path folder, std::uintmax_t maxBytes);
  DiskImageCache(const DiskImageCache&) = delete;
  DiskImageCache& operator=(const DiskImageCache&) = delete;

  // The file name of an address: 64 lower-case hexadecimal digits; throws
  // LibraryError when libcrypto cannot hash it.
  static std::string keyOf(std::string_view address);

  // Without libcrypto nothing is kept: every read misses, every write fails.

  // The bytes kept for `address`, now the most recently used; nullopt when absent.
  std::optional<std::string> read(std::string_view address);
  // Keeps `bytes` for `address`, written whole or not at all, then trims to
  // the bound. Bytes larger than the bound are not kept. Returns whether kept.
  bool write(std::string_view address, std::string_view bytes);
  void remove(std::string_view address);
  // Removes every file; returns true when the folder is left empty.
  bool clear();

  std::uintmax_t byteSize() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Entry {
    std::uintmax_t size = 0;
    std::uint64_t lastUse = 0;
  };
  // keyOf(address); nullopt when libcrypto cannot hash it.
  static std::optional<std::string> hashedKey(std::string_view address);
  void scan();
  void trim();
  void forget(const std::string& key);

  std::filesystem::path folder_;
  std::uintmax_t maxBytes_;
  std::uintmax_t bytes_ = 0;
  std::uint64_t useCounter_ = 0;
  std::map<std::string, Entry> entries_;
};

}  // namespace qzv
