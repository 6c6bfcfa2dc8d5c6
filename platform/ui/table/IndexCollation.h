// The alphabetical sections of indexed tables: the titles "A" to "Z" and
// "#", and the section a text is filed under by its first character: a
// Latin letter A–Z or a–z under itself upper-cased, a Chinese character of
// U+4E00–U+9FA5 under the initial of its Mandarin reading, anything else
// (digits, other scripts, the empty text) under "#". Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class IndexCollation {
 public:
  IndexCollation() = delete;

  // The position of "#", after the 26 letters.
  static constexpr std::size_t kOtherSection = 26;

  // "A" … "Z", "#".
  static const std::vector<std::string>& sectionTitles();
  // The index into sectionTitles() of the section for `text`.
  static std::size_t sectionForString(std::string_view text);
};

}  // namespace qzv
