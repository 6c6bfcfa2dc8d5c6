/*
 * Keeps an index of the folder's files in memory, with a size and a use number for each, and a
 * running byte total. read(), write() and remove() hash the address to a key and work through that
 * index; a write goes to a partial file that is then renamed into place. A new entry gets the next
 * use number, and trim() deletes the lowest numbers until the total fits. A change to entries_
 * must adjust bytes_ with it.
 */
#include "platform/ui/image/DiskImageCache.h"

#include "platform/core/CryptoLibrary.h"
#include "platform/core/OwnerOnlyFolders.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace qzv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view partialSuffix = ".partial";

// Files with other names are left out of the index, so they neither count towards the bound nor
// get trimmed; clear() still deletes them.
bool isKey(const std::string& name) {
  return name.size() == 64 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

DiskImageCache::DiskImageCache(fs::path folder, std::uintmax_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {
  if (auto error = createOwnerOnlyFolders(folder_)) throw fs::filesystem_error("cannot create", folder_, error);
  // The index must be filled first, since trim() can only delete what it lists.
  scan();
  trim();
}

std::string DiskImageCache::keyOf(std::string_view address) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const CryptoLibrary& library = crypto();
  if (library.EVP_Digest(address.data(), address.size(), digest, &length, library.EVP_sha256(), nullptr) != 1)
    throw LibraryError("libcrypto could not hash an address");
  static constexpr char hex[] = "0123456789abcdef";
  std::string key;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0x3c gives "3" then "c", and the 32 bytes of SHA-256
    // give 64 digits.
    key += hex[digest[i] >> 4];
    key += hex[digest[i] & 15];
  }
  return key;
}

// Turns the exception into an empty result, so that callers treat a failed hash as a miss.
std::optional<std::string> DiskImageCache::hashedKey(std::string_view address) {
  try {
    return keyOf(address);
  } catch (const LibraryError&) {
    return std::nullopt;
  }
}

void DiskImageCache::scan() {
  struct Found {
    std::string key;
    std::uintmax_t size;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const fs::directory_entry& file : fs::directory_iterator(folder_, error)) {
    std::string name = file.path().filename().string();
    if (name.ends_with(partialSuffix)) {
      // A leftover of a write that stopped before its rename; its contents may be incomplete.
      fs::remove(file.path(), error);
      continue;
    }
    if (!isKey(name) || !file.is_regular_file(error)) continue;
    found.push_back(Found{name, file.file_size(error), file.last_write_time(error)});
  }
  // Numbering from the oldest file up lets trim() go on in the order of use from the previous run.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
  for (const Found& file : found) {
    entries_[file.key] = Entry{file.size, ++useCounter_};
    bytes_ += file.size;
  }
}

std::optional<std::string> DiskImageCache::read(std::string_view address) {
  std::optional<std::string> hashed = hashedKey(address);
  if (!hashed) return std::nullopt;
  const std::string& key = *hashed;
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return std::nullopt;
  std::ifstream in(folder_ / key, std::ios::binary);
  if (!in) {
    // The file has gone although the index lists it; dropping the entry takes its size out of the
    // total.
    forget(key);
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  entry->second.lastUse = ++useCounter_;
  // The file's time carries the order of use across a restart.
  std::error_code ignored;
  fs::last_write_time(folder_ / key, fs::file_time_type::clock::now(), ignored);
  return bytes;
}

bool DiskImageCache::write(std::string_view address, std::string_view bytes) {
  std::optional<std::string> hashed = hashedKey(address);
  if (bytes.size() > maxBytes_ || !hashed) return false;
  const std::string& key = *hashed;
  fs::path partial = folder_ / (key + std::string(partialSuffix));
  // Pictures the member saw are the owner's alone, as the rest of the data.
  if (!makeOwnerOnlyFile(partial)) return false;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  // The stream is closed by the end of the block above, so the complete file is what takes the
  // final name, replacing an earlier one.
  fs::rename(partial, folder_ / key, error);
  if (error) {
    fs::remove(partial, error);
    return false;
  }
  // Replacing 300 bytes with 500 must raise the total by 200, so the old size comes off first.
  if (auto old = entries_.find(key); old != entries_.end()) bytes_ -= old->second.size;
  entries_[key] = Entry{bytes.size(), ++useCounter_};
  bytes_ += bytes.size();
  // The new entry has the highest use number and fits the bound by itself, so older entries go
  // before it.
  trim();
  return entries_.count(key) > 0;
}

void DiskImageCache::remove(std::string_view address) {
  std::optional<std::string> hashed = hashedKey(address);
  if (!hashed || !entries_.count(*hashed)) return;
  const std::string& key = *hashed;
  std::error_code ignored;
  fs::remove(folder_ / key, ignored);
  forget(key);
}

bool DiskImageCache::clear() {
  std::error_code error;
  for (const fs::directory_entry& file : fs::directory_iterator(folder_, error)) {
    std::error_code ignored;
    fs::remove_all(file.path(), ignored);
  }
  entries_.clear();
  bytes_ = 0;
  // Files that could not be deleted are indexed and counted again.
  scan();
  return !error && fs::is_empty(folder_, error) && !error;
}

void DiskImageCache::trim() {
  while (bytes_ > maxBytes_ && !entries_.empty()) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    std::error_code ignored;
    fs::remove(folder_ / oldest->first, ignored);
    forget(oldest->first);
  }
}

void DiskImageCache::forget(const std::string& key) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return;
  bytes_ -= entry->second.size;
  // `key` may refer to the string inside this entry, as when trim() calls, so it must not be used
  // after the erase.
  entries_.erase(entry);
}

}  // namespace qzv
