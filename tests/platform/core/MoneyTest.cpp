/*
 * Checks that Money keeps amounts as whole cents, exactly or not at all. Amounts come from text,
 * JSON or a cent count, and the operations that can fail, parsing and multiplying, give an
 * optional that is empty when no amount fits. The tables pair each input with its expected cents
 * and pass both to expectCents. Showing an amount is tested separately, including what appears
 * when a record's value cannot be read.
 */
#include "platform/core/Money.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace qzv {
namespace {

// An amount read as `cents`, or nothing read when `cents` is empty.
void expectCents(const std::optional<Money>& money, const std::optional<long long>& cents, const std::string& name) {
  // Stops this helper before an empty optional is dereferenced below. The caller's loop still goes
  // on to its next case.
  ASSERT_EQ(money.has_value(), cents.has_value()) << name;
  if (cents) {
    EXPECT_EQ(money->cents(), *cents) << name;
  }
}

// A third decimal is rounded, so 1.005 gives 101 cents and 1.004 gives 100. Spaces around the
// number are accepted, but an exponent such as 1e3 is not.
TEST(MoneyTest, ParsesDecimalTextExactly) {
  struct Case {
    const char* text;
    std::optional<long long> cents;
  } cases[] = {
      {"0.1", 10},  {"0.10", 10}, {"12", 1200},  {"12.5", 1250}, {"-3.05", -305}, {"  7.99 ", 799},
      {".5", 50},   {"5.", 500},  {"1.005", 101}, {"1.004", 100}, {"", {}},        {"abc", {}},
      {"1.2.3", {}}, {"1e3", {}}, {"-", {}},     {"+2", 200},
  };
  for (const auto& c : cases) expectCents(Money::parse(c.text), c.cents, c.text);
}

TEST(MoneyTest, SumsThatBinaryFloatGetsWrongStayExact) {
  Money sum;
  // Ten additions of 0.1 as a double end at 0.9999999999999999, while ten times 10 cents is
  // exactly 100.
  for (int i = 0; i < 10; ++i) sum = sum + *Money::parse("0.1");
  EXPECT_EQ(sum, *Money::parse("1.00"));
  EXPECT_EQ((*Money::parse("19.99") * 3)->decimalText(), "59.97");
  EXPECT_LT(*Money::parse("0.29"), *Money::parse("0.3"));
}

TEST(MoneyTest, FormatsAndReadsJson) {
  EXPECT_EQ(Money::fromCents(1250).yuanText(), "￥12.50");
  // The whole part of -5 cents is 0, which carries no sign, so the minus has to be written
  // separately.
  EXPECT_EQ(Money::fromCents(-5).decimalText(), "-0.05");
  EXPECT_EQ(Money::fromJson(Json(3))->cents(), 300);
  EXPECT_EQ(Money::fromJson(Json("8.8"))->cents(), 880);
  EXPECT_EQ(Money::fromJson(Json(0.1))->cents(), 10);
  EXPECT_FALSE(Money::fromJson(Json(nullptr)).has_value());
}

// Amounts near and past the 64-bit range of cents are read exactly or
// refused, never wrapped into another amount.
TEST(MoneyTest, ReadsLargeAmountsExactlyOrRefusesThem) {
  // The largest amount is 9223372036854775807 cents. 1e16 becomes 1e18 cents and fits, while
  // 99999999999999999 would need about 1e19. The text ending in .075 rounds up to .08, one cent
  // too many, although cutting it to .07 would have fitted.
  struct Case {
    const char* name;
    Json value;
    std::optional<long long> cents;
  } cases[] = {
      {"float with cents past 1e13", Json::parse("12345678901234.56"), 1234567890123456},
      {"float of 1e15", Json(1e15), 100000000000000000},
      {"float of 1e16", Json(1e16), 1000000000000000000},
      {"float of 1e300", Json(1e300), {}},
      {"float of -1e300", Json(-1e300), {}},
      {"integer 99999999999999999", Json(99999999999999999LL), {}},
      {"integer just in range", Json(92233720368547758LL), 9223372036854775800},
      {"unsigned past the signed range", Json(18446744073709551615ULL), {}},
      {"negative integer past the range", Json(-99999999999999999LL), {}},
      {"text 99999999999999999", Json("99999999999999999"), {}},
      {"text just in range", Json("92233720368547758.07"), 9223372036854775807},
      {"text one cent past the range", Json("92233720368547758.08"), {}},
      {"text rounding past the range", Json("92233720368547758.075"), {}},
      {"text of the largest product", Json("12345678.91"), 1234567891},
  };
  for (const auto& c : cases) expectCents(Money::fromJson(c.value), c.cents, c.name);
}

TEST(MoneyTest, MultiplyingPastTheRangeGivesNoAmount) {
  // Half the maximum plus one, doubled, is 2 to the power 63, one more than a long long holds. The
  // smallest value times -1 gives the same number, so a check on the sign or on one factor alone
  // would miss it.
  struct Case {
    long long cents;
    long long count;
    std::optional<long long> product;
  } cases[] = {
      {1234567891, 3, 3703703673},
      {std::numeric_limits<long long>::max() / 2 + 1, 2, {}},
      {-1, std::numeric_limits<long long>::min(), {}},
      {100000000000000000, 100, {}},
      {-5, 3, -15},
  };
  for (const auto& c : cases)
    expectCents(Money::fromCents(c.cents) * c.count, c.product, std::to_string(c.cents) + " x " + std::to_string(c.count));
  // The smallest long long has no positive counterpart, so formatting cannot simply negate it
  // first.
  EXPECT_EQ(Money::fromCents(std::numeric_limits<long long>::min()).decimalText(), "-92233720368547758.08");
}

TEST(MoneyTest, ShowsAnUnreadableAmountAsTheReplyGaveIt) {
  const Json record = {{"fine", "8.8"}, {"huge", 1e300}, {"word", "abc"}, {"none", nullptr}};
  // 1e300 and "abc" give no amount and appear as their own text, without a currency sign. A null
  // or absent value counts as zero instead.
  EXPECT_EQ(Money::yuanTextAt(record, "fine"), "￥8.80");
  EXPECT_EQ(Money::yuanTextAt(record, "huge"), "1e+300");
  EXPECT_EQ(Money::yuanTextAt(record, "word"), "abc");
  EXPECT_EQ(Money::yuanTextAt(record, "none"), "￥0.00");
  EXPECT_EQ(Money::yuanTextAt(record, "absent"), "￥0.00");
}

}  // namespace
}  // namespace qzv
