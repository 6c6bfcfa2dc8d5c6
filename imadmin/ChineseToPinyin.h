// Turns Chinese text into pinyin capitals, so that names can be filed under
// Latin initials: the whole pinyin of a text over the GB2312 syllable table,
// and the section letter of a text's first character over the first-letter
// table of U+4E00–U+9FA5. No state; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class ChineseToPinyin {
 public:
  ChineseToPinyin() = delete;

  // The pinyin of `text`, syllables joined without separators ("中国" gives
  // "ZHONGGUO", "李a1" gives "LIA1"). ASCII passes with the bytes 0x60–0x7F
  // shifted down by 0x20 (so a–z become A–Z); a GB2312 character adds its
  // syllable; anything else adds nothing. nullopt for the empty text.
  static std::optional<std::string> pinyinFromChineseString(std::string_view text);

  // The section letter 'A'–'Z' of the text's first UTF-16 unit: a Latin
  // letter upper-cased, or the initial of a character of U+4E00–U+9FA5;
  // '#' for anything else and for the empty text.
  static char sortSectionTitle(std::string_view text);
};

}  // namespace qzv
