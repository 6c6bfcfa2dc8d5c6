/*
 * Checks the text patterns used for prices, counts, phone numbers and postal codes, and
 * TextPattern's handling of patterns in general. expectCases runs one check over a table of texts,
 * each paired with whether it should match. A match has to cover the whole text, so many refused
 * cases are a good value with something added before or after it. The last tests cover look-ahead,
 * a malformed pattern and the limit on text length.
 */
#include "platform/core/TextPattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qzv {
namespace {

struct Case {
  std::string text;
  bool matches;
};

// A std::function lets both a lambda around a pattern and a plain function such as
// isMainlandMobile be passed as the check.
void expectCases(const std::function<bool(std::string_view)>& check, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // The quotes keep an empty text or a leading space visible in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(check(c.text), c.matches);
  }
}

// A point needs digits on both sides, so "12." and ".5" are refused. A line break at the end is
// refused too, which a pattern whose end anchor allowed a final newline would let through. The
// last case uses full-width digits, which do not count as digits here.
TEST(TextPatternTest, PriceIsUpToTenDigitsWithUpToTwoDecimals) {
  expectCases([](std::string_view t) { return TextPattern::price().matchesWhole(t); },
              {{"0", true},
               {"12", true},
               {"12.5", true},
               {"12.50", true},
               {"1234567890.99", true},
               {"12345678901", false},  // eleven digits: the pattern is whole-text, not a tail match
               {"a12", false},
               {"12.505", false},
               {"12.", false},
               {".5", false},
               {"", false},
               {"-1", false},
               {"1,5", false},
               {"12.5\n", false},
               {"１２", false}});
}

// The first digit has to be 1 to 9, which rules out both "0" and "01". At most one plus may stand
// in front, and neither a minus nor a space.
TEST(TextPatternTest, WholeNumberStartsAtOneWithAnOptionalPlus) {
  expectCases([](std::string_view t) { return TextPattern::wholeNumber().matchesWhole(t); }, {{"1", true},
                                                                                              {"+5", true},
                                                                                              {"10", true},
                                                                                              {"999999", true},
                                                                                              {"0", false},
                                                                                              {"01", false},
                                                                                              {"-1", false},
                                                                                              {"1.0", false},
                                                                                              {"++1", false},
                                                                                              {"", false},
                                                                                              {" 1", false}});
}

TEST(TextPatternTest, MainlandMobileMatchesAnyOfTheFourPatterns) {
  // The first three digits decide: 150, 153, 157 and 159 pass but 154 does not, and 180, 182 and
  // 189 pass but 181 and 184 do not. The remaining refusals have a wrong length, a letter, a space
  // or a country code.
  expectCases(&TextPattern::isMainlandMobile, {{"13812345678", true},
                                               {"13412345678", true},
                                               {"15912345678", true},
                                               {"15312345678", true},
                                               {"18012345678", true},
                                               {"18912345678", true},
                                               {"15012345678", true},
                                               {"15712345678", true},
                                               {"18212345678", true},
                                               {"15412345678", false},
                                               {"18112345678", false},
                                               {"17012345678", false},
                                               {"12012345678", false},
                                               {"14712345678", false},
                                               {"18412345678", false},
                                               {" 13812345678", false},
                                               {"1381234567a", false},
                                               {"1381234567", false},
                                               {"138123456789", false},
                                               {"+8613812345678", false},
                                               {"23812345678", false},
                                               {"", false}});
}

TEST(TextPatternTest, AddressPhoneRefusesTheFourthDigitFourAfter15AndAnyComma) {
  // This pattern differs from isMainlandMobile: 147 passes here but not there. After 18 the cases
  // accept 0 and 5 and refuse 1, and after 14 they accept 7 and refuse 8. The refused 4 is the
  // character right after 15. The comma stands inside a negated set, so it is one more excluded
  // character and not a separator.
  expectCases([](std::string_view t) { return TextPattern::addressPhone().matchesWhole(t); },
              {{"13812345678", true},
               {"14712345678", true},
               {"15512345678", true},
               {"18012345678", true},
               {"18512345678", true},
               {"15412345678", false},  // [^4,\D]: not 4, nor any non-digit
               {"15,12345678", false},
               {"15a12345678", false},
               {"18,12345678", false},
               {"18112345678", false},
               {"14812345678", false},
               {"1381234567", false},
               {"", false}});
}

TEST(TextPatternTest, PostalCodeIsSixDigitsNotStartingWithZero) {
  // The accepted texts run from 100000 upwards. One digit more or less is refused, and so is a
  // letter in the last place.
  expectCases([](std::string_view t) { return TextPattern::postalCode().matchesWhole(t); }, {{"100000", true},
                                                                                             {"510630", true},
                                                                                             {"012345", false},
                                                                                             {"1000000", false},
                                                                                             {"10000", false},
                                                                                             {"10000a", false},
                                                                                             {"", false}});
}

TEST(TextPatternTest, AnyPatternMatchesTheWholeTextWithLookAhead) {
  // The look-ahead only peeks at the next character and consumes nothing. In "13" it sees 3, lets
  // the match go on, and \d then takes that same 3. In "12" it sees 2 and the match fails.
  EXPECT_TRUE(TextPattern::matchesWhole("13", R"(1(?!2)\d)"));
  EXPECT_FALSE(TextPattern::matchesWhole("12", R"(1(?!2)\d)"));
  // "b" occurs inside the text but does not cover it, so a search would succeed where this must
  // fail.
  EXPECT_FALSE(TextPattern::matchesWhole("abc", "b"));
  EXPECT_TRUE(TextPattern::matchesWhole("中文b", "中文b"));
  // A malformed pattern fails when it is constructed, before any text is matched.
  EXPECT_THROW(TextPattern("(unclosed"), std::regex_error);
}

TEST(TextPatternTest, ALongPasteIsRefusedInsteadOfExhaustingTheStack) {
  // The 1 and the zeros together are exactly kLongestText characters, the longest text that is
  // still tried.
  std::string longest = "1" + std::string(TextPattern::kLongestText - 1, '0');
  EXPECT_TRUE(TextPattern::wholeNumber().matchesWhole(longest));
  // One more zero still makes a well-formed number, so only the length can be the reason for
  // refusing it.
  EXPECT_FALSE(TextPattern::wholeNumber().matchesWhole(longest + "0"));
  // A backtracking std::regex can recurse for each character it matches, so a million digits could
  // use up the stack. The text has to be turned away before the match starts.
  EXPECT_FALSE(TextPattern::wholeNumber().matchesWhole(std::string(1'000'000, '7')));
}

}  // namespace
}  // namespace qzv
