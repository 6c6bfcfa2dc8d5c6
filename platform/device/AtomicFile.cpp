/*
 * Reads and writes whole files and turns each failure into a DeviceError that names the path.
 * copy() is read() followed by write(), so the content is held in memory and the target is not
 * touched when the source cannot be read. The replacement itself is left to writeFileAtomically().
 */
#include "platform/device/AtomicFile.h"

#include "platform/store/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qzv {

DeviceResult<std::filesystem::path> AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
  std::error_code code;
  // A bare file name has no folder to create. A folder that already exists is no error.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), code);
  if (code) return DeviceError{"cannot create folder " + target.parent_path().string() + ": " + code.message()};
  if (std::error_code failed = writeFileAtomically(target, bytes))
    return DeviceError{"cannot write " + target.string() + ": " + failed.message()};
  return target;
}

DeviceResult<std::filesystem::path> AtomicFile::copy(const std::filesystem::path& source,
                                                     const std::filesystem::path& target) {
  auto content = read(source);
  if (!content) return DeviceError{content.error()};
  return write(target, content.value());
}

DeviceResult<std::string> AtomicFile::read(const std::filesystem::path& file) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) return DeviceError{"no such file " + file.string()};
  std::ifstream in(file, std::ios::binary);
  if (!in) return DeviceError{"cannot read " + file.string() + ": " + std::strerror(errno)};
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets the fail bit on content, not on in, so it counts as read and gives an empty
  // string.
  if (in.bad()) return DeviceError{"cannot read " + file.string()};
  return content.str();
}

}  // namespace qzv
