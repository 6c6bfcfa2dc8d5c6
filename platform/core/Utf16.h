// Counting and cutting UTF-8 text by UTF-16 code units, the unit in which the
// client's limits and positions are given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qzv {

std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

// Number of UTF-16 code units of the text.
std::size_t utf16Length(std::string_view utf8);
// The first `units` code units; a surrogate pair is never split.
std::string utf16Prefix(std::string_view utf8, std::size_t units);
// The text without its last `units` code units (the whole pair when the cut
// falls inside one).
std::string utf16DropLast(std::string_view utf8, std::size_t units);

// Text without leading and trailing white space and line breaks.
std::string trimWhitespace(std::string_view utf8);
// ASCII lower case; other characters unchanged.
std::string asciiLower(std::string_view text);

}  // namespace qzv
