/*
 * Wraps POSIX calls and std::filesystem so that file failures come back as error codes, false or
 * nullopt. A replacement goes through temporaryBeside for a name, writeAll for the bytes, then
 * flush and rename, and ends with syncFolder. The order of these steps is what makes the result
 * atomic and durable.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

namespace qzv {
namespace {

// Call it directly after the failing call, before another one can change errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

// write may take only part of the bytes: if it takes 4 of 10, the view moves on and the loop
// offers the other 6. An interrupted call is repeated.
std::error_code writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// A rename is durable only once the folder holding the new name is on disk.
std::error_code syncFolder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return lastError();
  // The error is captured before close, which may set errno itself.
  std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
  ::close(descriptor);
  return error;
}

// Stays in the target's folder because rename cannot cross file systems. "a.key" becomes
// "a.key.tmp-" and 16 hex digits; the suffix takes 21 characters of the buffer.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", random(), random());
  return target.parent_path() / (target.filename().string() + suffix);
}

// The epoch gives "19700101T000000Z", which has no character that is awkward in a file name.
std::string utcStamp(TimePoint when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

}  // namespace

bool makeOwnerOnlyFile(const std::filesystem::path& path) {
  // Without O_TRUNC an existing file keeps its content, and O_NOFOLLOW refuses a symbolic link as
  // the last part of the path.
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return false;
  // The mode given to open counts only for a new file; this sets it on an existing one too.
  bool done = ::fchmod(descriptor, 0600) == 0;
  ::close(descriptor);
  return done;
}

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    FileAccess access) {
  const mode_t mode = access == FileAccess::ownerOnly ? 0600 : 0644;
  std::filesystem::path temporary;
  int descriptor = -1;
  // O_EXCL never reuses an existing file. Only a name collision is tried again, up to eight names.
  for (int attempt = 0; descriptor < 0 && attempt < 8; ++attempt) {
    temporary = temporaryBeside(path);
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0 && errno != EEXIST) return lastError();
  }
  if (descriptor < 0) return std::make_error_code(std::errc::file_exists);

  std::error_code error = writeAll(descriptor, bytes);
  // The content must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (!error && ::fsync(descriptor) != 0) error = lastError();
  if (::close(descriptor) != 0 && !error) error = lastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // A bare file name has an empty parent path, which cannot be opened, so "." takes its place.
  return syncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // Zero is the end of the file and a negative count an error; after an error the part already
    // read is dropped.
    if (count <= 0) {
      ::close(descriptor);
      if (count < 0) return std::nullopt;
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

bool removeFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !error;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, TimePoint when) {
  const std::string base = path.filename().string() + ".corrupt-" + utcStamp(when);
  for (int number = 1; number < 1000; ++number) {
    auto candidate = path.parent_path() / (number == 1 ? base : base + "-" + std::to_string(number));
    std::error_code error;
    // rename would replace an existing file, so the name must be free. symlink_status does not
    // follow links, so a dangling link counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) continue;
    std::filesystem::rename(path, candidate, error);
    if (error) return std::nullopt;
    return candidate;
  }
  return std::nullopt;
}

}  // namespace qzv
