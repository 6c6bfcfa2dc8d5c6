/*
 * Copies the pattern piece by piece, putting the next text at each place.
 */
#include "common/ObjectFormat.h"

#include "platform/core/BidiIsolate.h"

namespace qzv {

std::string formatObjects(std::string_view pattern, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto next = texts.begin();
  std::size_t from = 0;
  for (std::size_t at = pattern.find("%@"); at != std::string_view::npos; at = pattern.find("%@", from)) {
    out.append(pattern.substr(from, at - from));
    if (next != texts.end()) out.append(isolated(*next++));
    // The search goes on in the pattern alone, so "%@" inside an inserted text stays as it is.
    from = at + 2;
  }
  out.append(pattern.substr(from));
  return out;
}

}  // namespace qzv
