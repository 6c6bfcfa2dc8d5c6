#include "platform/core/Money.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(MoneyTest, ParsesDecimalTextExactly) {
  struct Case {
    const char* text;
    std::optional<long long> cents;
  } cases[] = {
      {"0.1", 10},  {"0.10", 10}, {"12", 1200},  {"12.5", 1250}, {"-3.05", -305}, {"  7.99 ", 799},
      {".5", 50},   {"5.", 500},  {"1.005", 101}, {"1.004", 100}, {"", {}},        {"abc", {}},
      {"1.2.3", {}}, {"1e3", {}}, {"-", {}},     {"+2", 200},
  };
  for (const auto& c : cases) {
    auto money = Money::parse(c.text);
    if (c.cents) {
      ASSERT_TRUE(money.has_value()) << c.text;
      EXPECT_EQ(money->cents(), *c.cents) << c.text;
    } else {
      EXPECT_FALSE(money.has_value()) << c.text;
    }
  }
}

TEST(MoneyTest, SumsThatBinaryFloatGetsWrongStayExact) {
  Money sum;
  for (int i = 0; i < 10; ++i) sum = sum + *Money::parse("0.1");
  EXPECT_EQ(sum, *Money::parse("1.00"));
  EXPECT_EQ((*Money::parse("19.99") * 3).decimalText(), "59.97");
  EXPECT_LT(*Money::parse("0.29"), *Money::parse("0.3"));
}

TEST(MoneyTest, FormatsAndReadsJson) {
  EXPECT_EQ(Money::fromCents(1250).yuanText(), "￥12.50");
  EXPECT_EQ(Money::fromCents(-5).decimalText(), "-0.05");
  EXPECT_EQ(Money::fromJson(Json(3))->cents(), 300);
  EXPECT_EQ(Money::fromJson(Json("8.8"))->cents(), 880);
  EXPECT_EQ(Money::fromJson(Json(0.1))->cents(), 10);
  EXPECT_FALSE(Money::fromJson(Json(nullptr)).has_value());
}

}  // namespace
}  // namespace qzv
