/*
 * Parses the version setting afresh on each call and keeps no copy.
 */
#include "platform/ui/window/DeviceInfo.h"

#include "platform/core/Application.h"

#include <charconv>
#include <string>

namespace qzv {

DeviceInfo::DeviceInfo(Application& app) : app_(app) {}

double DeviceInfo::systemVersion() const {
  const std::string text = app_.settings().text("system_version");
  // from_chars does not skip leading blanks itself, so the loop below does.
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
  double version = 0;
  // The fixed format takes no exponent: "1e3" gives 1.
  if (std::from_chars(begin, end, version, std::chars_format::fixed).ec != std::errc()) return 0;
  return version;
}

}  // namespace qzv
