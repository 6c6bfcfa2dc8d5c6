/*
 * Provides the index titles and turns a text's index letter into a position among them.
 */
#include "platform/ui/table/IndexCollation.h"

#include "platform/core/HanInitials.h"

namespace qzv {

const std::vector<std::string>& IndexCollation::sectionTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) letters.emplace_back(1, letter);
    letters.emplace_back("#");
    return letters;
  }();
  return titles;
}

std::size_t IndexCollation::sectionForString(std::string_view text) {
  char letter = indexLetter(text);
  // 'A' gives 0, 'C' gives 2 and 'Z' gives 25. '#' precedes the letters in ASCII, so the
  // subtraction would go negative and wrap; it needs its own case.
  return letter == '#' ? kOtherSection : static_cast<std::size_t>(letter - 'A');
}

}  // namespace qzv
