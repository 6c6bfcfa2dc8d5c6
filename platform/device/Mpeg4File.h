// Reads what this machine can know about a movie file without a decoder:
// whether it is an MPEG-4 file (an ISO media file whose brands include an
// MPEG-4 brand; a QuickTime-only file is not) and its duration from the movie
// header. Stateless; any thread.
#pragma once

#include "platform/device/DeviceResult.h"

#include <filesystem>

namespace qzv {

class Mpeg4File {
 public:
  // Done when `file` is MPEG-4, else why not (missing, not ISO media, other brand).
  static DeviceStatus check(const std::filesystem::path& file);
  // The duration in seconds from the movie header.
  static DeviceResult<double> duration(const std::filesystem::path& file);
};

}  // namespace qzv
