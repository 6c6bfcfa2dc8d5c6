// The product editor's commit checks and the option entry's checks: the
// order of the tips and the stock, price and description limits.
#include "market/WearsEditorCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv::test {
namespace {

// Calls the editor's checks directly, with no screen or server. The product tests either fill in
// the fields step by step or take valid() and change one field, and tipOf() turns the result into
// the tip's text, or "(sent)" when no check fails. Option entries go through a separate call, with
// "(kept)" as the passing result.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Passes every check, so a test that changes one field knows that a tip comes from that field.
WearsEditorCheck::Product valid() { return {true, "连衣裙", "全新", "5", "99.00", true}; }

std::string tipOf(const WearsEditorCheck::Product& product) {
  auto failure = WearsEditorCheck::failure(product);
  return failure ? std::string(*failure) : "(sent)";
}

TEST(WearsEditorCheckTest, EachCheckFailsInOrderWithItsTip) {
  using P = WearsEditorCheck::Product;
  struct Case {
    const char* what;
    P product;
    const char* tip;
  };
  // Each row mends the field the row before failed on and leaves the later ones wrong. The tip
  // therefore proves the order of the checks and not just that they exist.
  const Case cases[] = {
      {"everything missing", {false, "", "", "", "", false}, "商品图片列表不能为空！"},
      {"no title", {true, "", "", "", "", false}, "标题不能为空！"},
      {"no description", {true, "裙", "", "", "", false}, "描述不能为空！"},
      {"long description", {true, "裙", repeat("中", 201), "", "", false}, "描述不得大于200个字或400个字符！"},
      {"no stock", {true, "裙", "新", "", "", false}, "数量不能为空！"},
      {"bad stock", {true, "裙", "新", "x", "", false}, "数量输入格式不正确！"},
      {"no price", {true, "裙", "新", "1", "", false}, "价格不能为空！"},
      {"bad price", {true, "裙", "新", "1", "1.", false}, "价格输入格式不正确！"},
      {"no category", {true, "裙", "新", "1", "1", false}, "分类不能为空！"},
      {"all there", valid(), "(sent)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tipOf(c.product), c.tip);
  }
}

TEST(WearsEditorCheckTest, StockIsAWholeNumberFromOneWithAnOptionalPlus) {
  // A leading zero is refused, so "07" fails although its value would be fine, while "+5" passes.
  for (auto [stock, tip] : {std::pair{"0", "数量输入格式不正确！"}, {"07", "数量输入格式不正确！"},
                            {"1.5", "数量输入格式不正确！"}, {"-1", "数量输入格式不正确！"},
                            {"+5", "(sent)"}, {"1", "(sent)"}, {"120", "(sent)"}}) {
    SCOPED_TRACE(stock);
    auto product = valid();
    product.number = stock;
    EXPECT_EQ(tipOf(product), tip);
  }
}

TEST(WearsEditorCheckTest, PriceHasOneToTenDigitsAndAtMostTwoDecimals) {
  // The ten-digit limit counts only the digits before the point: 1234567890.99 passes and
  // 12345678901 does not. Unlike the stock, a price of 0 is accepted.
  for (auto [price, tip] : {std::pair{"12.345", "价格输入格式不正确！"}, {".5", "价格输入格式不正确！"},
                            {"12345678901", "价格输入格式不正确！"}, {"12.", "价格输入格式不正确！"},
                            {"0", "(sent)"}, {"0.5", "(sent)"}, {"1234567890.99", "(sent)"}}) {
    SCOPED_TRACE(price);
    auto product = valid();
    product.price = price;
    EXPECT_EQ(tipOf(product), tip);
  }
}

TEST(WearsEditorCheckTest, DescriptionWeighsTwoForChineseAndOneForAscii) {
  // The limit is a weight of 400. 200 Chinese characters weigh exactly 400 and 201 weigh 402; the
  // mixed text weighs 199 * 2 + 2 = 400 and still passes.
  for (auto [detail, tip] : {std::pair{repeat("中", 200), "(sent)"},
                             {repeat("中", 201), "描述不得大于200个字或400个字符！"},
                             {repeat("a", 400), "(sent)"},
                             {repeat("a", 401), "描述不得大于200个字或400个字符！"},
                             {repeat("中", 199) + "ab", "(sent)"}}) {
    // Traces bytes, not weight: in UTF-8 200 Chinese characters show up as 600.
    SCOPED_TRACE(detail.size());
    auto product = valid();
    product.detail = detail;
    EXPECT_EQ(tipOf(product), tip);
  }
}

TEST(WearsEditorCheckTest, AnOptionNeedsANameAndAPriceOfUpToTwoDecimals) {
  struct Case {
    const char* name;
    const char* price;
    const char* tip;
  };
  // The name is checked before the price, and an empty price has a different tip from a malformed
  // one. One or two decimals are kept; a bare point, a third decimal or a minus sign is refused.
  for (const Case& c : {Case{"", "12", "描述不能为空！"}, Case{"保修", "", "价格不能为空！"},
                        Case{"保修", "12", "(kept)"}, Case{"保修", "12.5", "(kept)"}, Case{"保修", "12.50", "(kept)"},
                        Case{"保修", "12.", "请输入正确的价格！"}, Case{"保修", "12.505", "请输入正确的价格！"},
                        Case{"保修", "-3", "请输入正确的价格！"}}) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.price);
    auto failure = WearsEditorCheck::optionFailure(c.name, c.price);
    EXPECT_EQ(failure ? std::string(*failure) : "(kept)", c.tip);
  }
}

}  // namespace
}  // namespace qzv::test
