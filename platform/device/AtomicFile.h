// Writes and copies files so that a reader sees either the old file or the
// whole new one: the bytes go to a temporary sibling that is renamed over the
// target only after every byte was written. Stateless; any thread.
#pragma once

#include "platform/device/DeviceResult.h"

#include <filesystem>
#include <string_view>

namespace qzv {

class AtomicFile {
 public:
  // Writes `bytes` to `target`, creating its folder. Returns the target, or
  // the reason (unwritable folder, full disk) with nothing left behind.
  static DeviceResult<std::filesystem::path> write(const std::filesystem::path& target, std::string_view bytes);
  // Copies `source` to `target` the same way; a missing source is a failure.
  static DeviceResult<std::filesystem::path> copy(const std::filesystem::path& source,
                                                  const std::filesystem::path& target);
  // The whole content of a file, or why it cannot be read.
  static DeviceResult<std::string> read(const std::filesystem::path& file);
};

}  // namespace qzv
