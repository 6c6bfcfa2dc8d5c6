#include "imadmin/ChineseToPinyin.h"

#include "imadmin/PinyinSyllables.h"
#include "platform/core/Gb18030.h"
#include "platform/core/HanInitials.h"

namespace qzv {

namespace {

constexpr unsigned char kGb2312Offset = 0xA0;

bool isFourByteSecond(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

}  // namespace

std::optional<std::string> ChineseToPinyin::pinyinFromChineseString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string bytes = toGb18030(text);
  std::string pinyin;
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      pinyin.push_back(static_cast<char>(lead >= 0x60 ? lead - 0x20 : lead));
      ++i;
      continue;
    }
    if (i + 1 >= bytes.size()) break;
    auto trail = static_cast<unsigned char>(bytes[i + 1]);
    if (isFourByteSecond(trail)) {
      i += 4;
      continue;
    }
    if (lead > kGb2312Offset && trail > kGb2312Offset)
      pinyin.append(PinyinSyllables::forGb2312Code((lead - kGb2312Offset) * 100 + (trail - kGb2312Offset)));
    i += 2;
  }
  return pinyin;
}

// The first UTF-16 unit and the first code point agree on every character
// that has a letter (all lie in the BMP).
char ChineseToPinyin::sortSectionTitle(std::string_view text) { return indexLetter(text); }

}  // namespace qzv
