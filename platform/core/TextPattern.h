// A regular expression (ECMAScript grammar, as the phone's pattern matcher
// reads it, with look-ahead such as "(?!\d)" and classes such as "[^4,\D]")
// that a text must match as a whole, and the patterns that several screens
// share. Matching works on UTF-8 bytes: "\d" is an ASCII digit. A text
// longer than kLongestText bytes never matches: the library's matcher
// recurses once per character and would overflow the stack on a long paste.
// A compiled pattern is immutable, so one may be used from any thread.
#pragma once

#include <cstddef>
#include <regex>
#include <string_view>

namespace qzv {

class TextPattern {
 public:
  static constexpr std::size_t kLongestText = 1024;

  // One to ten digits, optionally a point and one or two digits.
  static constexpr std::string_view kPrice = R"(\d{1,10}(\.\d{1,2})?$)";
  // A whole number from 1, an optional leading "+", no leading zero.
  static constexpr std::string_view kWholeNumber = R"(^\+?[1-9][0-9]*$)";
  // The four patterns of a mainland mobile number; one match suffices.
  static constexpr std::string_view kMainlandMobile[] = {
      R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
      R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
      R"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
      R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
  };
  // The telephone of a delivery address. After "18" comes 0 or 5 to 9, and
  // never a comma ("18[0,5-9]" would let one through).
  static constexpr std::string_view kAddressPhone = R"(^((13[0-9])|(147)|(15[^4,\D])|(18[05-9]))\d{8}$)";
  // A six-digit postal code not starting with 0.
  static constexpr std::string_view kPostalCode = R"(^[1-9]\d{5}(?!\d)$)";

  // Compiles `pattern`; throws std::regex_error when it is not a valid
  // ECMAScript expression.
  explicit TextPattern(std::string_view pattern);

  // True when the whole of `text` matches (and it is at most kLongestText long).
  bool matchesWhole(std::string_view text) const;
  // The same for a pattern compiled on the spot.
  static bool matchesWhole(std::string_view text, std::string_view pattern);

  // The shared patterns, compiled once.
  static const TextPattern& price();
  static const TextPattern& wholeNumber();
  static const TextPattern& addressPhone();
  static const TextPattern& postalCode();
  // True when `text` as a whole matches one of the mainland mobile patterns.
  static bool isMainlandMobile(std::string_view text);

 private:
  std::regex expression_;
};

}  // namespace qzv
