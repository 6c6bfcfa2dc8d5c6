// Generates the client's two pinyin tables from ICU's "Han-Latin; Latin-ASCII;
// Upper" transliteration:
//   imadmin/PinyinSyllablesData.inc  the syllables of the GB2312 characters,
//     level 1 (codes 1601-5589) as runs, level 2 (5601-8794) one per code;
//   platform/core/HanInitialsData.inc  the first letter of U+4E00-U+9FA5.
// Usage: qzv-pinyin-tables <repository root>
//
// GB2312 orders level 1 by reading, but the transliteration gives some
// characters another of their readings than the one they are filed under.
// The longest in-order selection of the readings marks the rest; one of them
// lying between in-order neighbours of one syllable takes that syllable (the
// reading it is filed under), the others keep the transliteration's.
#include "platform/core/Gb18030.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kLevelOneFirstRow = 16, kLevelOneLastRow = 55, kLevelOneLastColumn = 89;
constexpr int kLevelTwoFirstRow = 56, kLevelTwoLastRow = 87;
constexpr int kColumns = 94;
// The published level-2 table carries no reading for 丌.
constexpr int kCodesWithoutEntry[] = {5602};
constexpr char32_t kFirstIdeograph = 0x4E00, kLastIdeograph = 0x9FA5;

class Romanizer {
 public:
  Romanizer() {
    UErrorCode status = U_ZERO_ERROR;
    transliterator_.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Upper", UTRANS_FORWARD, status));
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("no Han-Latin transliteration: ") + u_errorName(status));
  }

  // The toneless capital syllable of one character; empty when the
  // transliteration leaves it without a Latin reading.
  std::string syllable(const icu::UnicodeString& character) const {
    icu::UnicodeString text = character;
    transliterator_->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    for (char c : result)
      if (c < 'A' || c > 'Z') return {};
    return result;
  }

 private:
  std::unique_ptr<icu::Transliterator> transliterator_;
};

icu::UnicodeString gb2312Character(int row, int column) {
  std::string bytes{static_cast<char>(row + 0xA0), static_cast<char>(column + 0xA0)};
  std::string utf8 = qzv::fromGb18030(bytes);
  return icu::UnicodeString::fromUTF8(utf8);
}

struct CodeReading {
  int code;
  std::string syllable;
};

std::vector<CodeReading> levelOneReadings(const Romanizer& romanizer) {
  std::vector<CodeReading> readings;
  for (int row = kLevelOneFirstRow; row <= kLevelOneLastRow; ++row) {
    int lastColumn = row == kLevelOneLastRow ? kLevelOneLastColumn : kColumns;
    for (int column = 1; column <= lastColumn; ++column)
      readings.push_back({row * 100 + column, romanizer.syllable(gb2312Character(row, column))});
  }
  return readings;
}

// Marks a longest selection of the readings that never decreases along the
// codes: the characters whose reading agrees with the filing order.
std::vector<bool> inFilingOrder(const std::vector<CodeReading>& readings) {
  std::vector<std::size_t> tails;                              // the last position of the best selection of each length
  std::vector<std::size_t> before(readings.size(), SIZE_MAX);  // the position before each in its selection
  for (std::size_t i = 0; i < readings.size(); ++i) {
    auto place = std::upper_bound(tails.begin(), tails.end(), i, [&](std::size_t a, std::size_t b) {
      return readings[a].syllable < readings[b].syllable;
    });
    if (place != tails.begin()) before[i] = *(place - 1);
    if (place == tails.end()) {
      tails.push_back(i);
    } else {
      *place = i;
    }
  }
  std::vector<bool> ordered(readings.size(), false);
  for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i]) ordered[i] = true;
  return ordered;
}

// Gives each character out of the filing order the syllable of its nearest
// in-order neighbours when both sides agree; returns how many changed.
int restoreFilingOrder(std::vector<CodeReading>& readings) {
  std::vector<bool> ordered = inFilingOrder(readings);
  int changed = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (ordered[i]) continue;
    std::size_t left = i, right = i;
    while (left > 0 && !ordered[left]) --left;
    while (right + 1 < readings.size() && !ordered[right]) ++right;
    if (!ordered[left] || !ordered[right]) continue;
    if (readings[left].syllable == readings[right].syllable) {
      readings[i].syllable = readings[left].syllable;
      ++changed;
    }
  }
  return changed;
}

struct Run {
  int first, last;
  std::string syllable;
};

std::vector<Run> runsOf(const std::vector<CodeReading>& readings) {
  std::vector<Run> runs;
  for (const CodeReading& reading : readings) {
    if (reading.syllable.empty()) continue;
    if (!runs.empty() && runs.back().syllable == reading.syllable) {
      runs.back().last = reading.code;
    } else {
      runs.push_back({reading.code, reading.code, reading.syllable});
    }
  }
  return runs;
}

std::vector<std::string> levelTwoSyllables(const Romanizer& romanizer) {
  std::vector<std::string> syllables;
  for (int row = kLevelTwoFirstRow; row <= kLevelTwoLastRow; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      int code = row * 100 + column;
      bool omitted =
          std::find(std::begin(kCodesWithoutEntry), std::end(kCodesWithoutEntry), code) != std::end(kCodesWithoutEntry);
      syllables.push_back(omitted ? std::string() : romanizer.syllable(gb2312Character(row, column)));
    }
  return syllables;
}

std::ofstream openOutput(const std::filesystem::path& file) {
  std::ofstream out(file);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return out;
}

constexpr const char* kBanner =
    "// Generated by tools/pinyin-tables from ICU's Han-Latin transliteration; do not edit.\n";

void writeSyllables(const std::filesystem::path& file, const std::vector<Run>& runs,
                    const std::vector<std::string>& levelTwo) {
  std::ofstream out = openOutput(file);
  out << kBanner << "// Level 1: runs of first code, last code, syllable, in order of code.\n"
      << "constexpr PinyinRun kLevelOneRuns[] = {\n";
  for (std::size_t i = 0; i < runs.size(); ++i)
    out << (i % 5 == 0 ? "    " : " ") << "{" << runs[i].first << ", " << runs[i].last << ", \"" << runs[i].syllable
        << "\"}," << (i % 5 == 4 || i + 1 == runs.size() ? "\n" : "");
  out << "};\n\n// Level 2: the syllable of each code from " << kLevelTwoFirstRow << "01, " << kColumns
      << " a row; \"\" where there is none.\nconstexpr const char* kLevelTwoSyllables[] = {\n";
  for (std::size_t i = 0; i < levelTwo.size(); ++i) {
    int code = (kLevelTwoFirstRow + static_cast<int>(i) / kColumns) * 100 + static_cast<int>(i) % kColumns + 1;
    if (i % 10 == 0) out << "    /* " << code << " */";
    out << " \"" << levelTwo[i] << "\",";
    if (i % 10 == 9 || i + 1 == levelTwo.size()) out << "\n";
  }
  out << "};\n";
}

std::string initialsOf(const Romanizer& romanizer, const std::vector<CodeReading>& levelOne,
                       const std::vector<std::string>& levelTwo, int& withoutReading) {
  // A GB2312 character takes the letter of its syllable in the table above,
  // so that both tables agree; the others take the transliteration's.
  std::vector<char> gbInitial(kLastIdeograph - kFirstIdeograph + 1, '\0');
  auto note = [&](const icu::UnicodeString& character, const std::string& syllable) {
    UChar32 c = character.char32At(0);
    if (!syllable.empty() && c >= static_cast<UChar32>(kFirstIdeograph) && c <= static_cast<UChar32>(kLastIdeograph))
      gbInitial[c - kFirstIdeograph] = static_cast<char>(syllable[0] - 'A' + 'a');
  };
  for (const CodeReading& reading : levelOne)
    note(gb2312Character(reading.code / 100, reading.code % 100), reading.syllable);
  for (std::size_t i = 0; i < levelTwo.size(); ++i)
    note(gb2312Character(kLevelTwoFirstRow + static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns + 1),
         levelTwo[i]);

  std::string initials;
  withoutReading = 0;
  for (char32_t c = kFirstIdeograph; c <= kLastIdeograph; ++c) {
    char letter = gbInitial[c - kFirstIdeograph];
    if (letter == '\0') {
      std::string syllable = romanizer.syllable(icu::UnicodeString(static_cast<UChar32>(c)));
      letter = syllable.empty() ? '#' : static_cast<char>(syllable[0] - 'A' + 'a');
    }
    if (letter == '#') ++withoutReading;
    initials.push_back(letter);
  }
  return initials;
}

void writeInitials(const std::filesystem::path& file, const std::string& initials) {
  std::ofstream out = openOutput(file);
  constexpr std::size_t kPerLine = 64;
  out << kBanner << "// The first letter of the reading of each code point from U+4E00, " << kPerLine
      << " a line; '#' where there is none.\nconstexpr char kHanInitials[] =\n";
  for (std::size_t i = 0; i < initials.size(); i += kPerLine) {
    out << "    \"" << initials.substr(i, kPerLine) << "\"";
    if (i + kPerLine >= initials.size()) out << ";";
    out << "  // U+" << std::hex << std::uppercase << (kFirstIdeograph + i) << std::dec << "\n";
  }
}

void generate(const std::filesystem::path& root) {
  Romanizer romanizer;

  std::vector<CodeReading> levelOne = levelOneReadings(romanizer);
  int reordered = restoreFilingOrder(levelOne);
  std::vector<Run> runs = runsOf(levelOne);
  std::vector<std::string> levelTwo = levelTwoSyllables(romanizer);
  writeSyllables(root / "imadmin/PinyinSyllablesData.inc", runs, levelTwo);

  int withoutReading = 0;
  std::string initials = initialsOf(romanizer, levelOne, levelTwo, withoutReading);
  writeInitials(root / "platform/core/HanInitialsData.inc", initials);

  int outOfOrder = 0;
  for (std::size_t i = 1; i < runs.size(); ++i)
    if (runs[i].syllable < runs[i - 1].syllable) ++outOfOrder;
  std::cout << runs.size() << " level-1 runs (" << reordered << " characters refiled, " << outOfOrder
            << " runs out of order), " << levelTwo.size() << " level-2 codes, " << initials.size() << " initials ("
            << withoutReading << " without reading)\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qzv-pinyin-tables <repository root>\n";
    return 2;
  }
  try {
    generate(argv[1]);
  } catch (const std::exception& failure) {
    std::cerr << "qzv-pinyin-tables: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
