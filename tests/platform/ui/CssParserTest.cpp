/*
 * Checks the CSS parser from text to result. One table of declarations is parsed, applied to a
 * fresh label and tested by a predicate; a second table holds texts that must throw a CssError
 * with the right line and wording. Single tests cover which declaration wins, the lenient inline
 * parser, and the selectors, lines and specificity of whole style sheets.
 */
#include "platform/ui/layout/CssParser.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv {
namespace {

// One inline style applied to a fresh label, and what it must have changed.
struct StyleCase {
  // Also serves as the failure message, so a failing row names its own text.
  const char* css;
  std::function<bool(const View&)> holds;
};

class CssStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CssStyleTest, DeclarationChangesTheView) {
  // A new label for each row, so a property set by one row cannot satisfy the predicate of
  // another.
  auto label = View::make<Label>();
  StyleDeclarations declarations = CssParser::parseDeclarations(GetParam().css);
  applyStyle(declarations, *label);
  EXPECT_TRUE(GetParam().holds(*label)) << GetParam().css;
}

// For fractions such as an alpha of 0.5, where an exact comparison could fail on rounding.
bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

// Rows cover the accepted spellings: a number with or without px, a space after the colon, a
// missing or final semicolon, upper-case property names, quotes and comments. To support a new
// property, add a row with a value that differs from the label's default; otherwise the predicate
// holds without any parsing.
const StyleCase kStyleCases[] = {
    {"bottom:50px", [](const View& v) { return v.box().bottom == Length::points(50); }},
    {"right:125.000000", [](const View& v) { return v.box().right == Length::points(125); }},
    {"width:180", [](const View& v) { return v.box().width == Length::points(180); }},
    {"height: 50%;", [](const View& v) { return v.box().height == Length::percent(50); }},
    {"margin-top:64px;", [](const View& v) { return v.box().margin.top == Length::points(64); }},
    {"margin: 1px 2px 3px 4px",
     [](const View& v) {
       // Four values run clockwise from the top: 1 top, 2 right, 3 bottom, 4 left.
       const BoxEdges& m = v.box().margin;
       return m.top == Length::points(1) && m.right == Length::points(2) && m.bottom == Length::points(3) &&
              m.left == Length::points(4);
     }},
    {"padding: 5px 10%",
     [](const View& v) {
       // With two values the first sets top and bottom, the second left and right; points and
       // percentages may be mixed.
       const BoxEdges& p = v.box().padding;
       return p.top == Length::points(5) && p.bottom == Length::points(5) && p.left == Length::percent(10) &&
              p.right == Length::percent(10);
     }},
    {"position:absolute", [](const View& v) { return v.box().placement == Placement::absolute; }},
    {"flow: row", [](const View& v) { return v.box().flow == FlowDirection::row; }},
    {"color: #c55cef", [](const View& v) { return v.style().textColor == Color::rgb(0xc5, 0x5c, 0xef); }},
    {"color:#fff", [](const View& v) { return v.style().textColor == Color::white(1); }},
    {"color: black", [](const View& v) { return v.style().textColor == Color::black(); }},
    {"background-color: rgb(243, 243, 242)",
     [](const View& v) { return v.style().backgroundColor == Color::rgb(243, 243, 242); }},
    {"background-color: rgba(0,0,0,0.5)",
     [](const View& v) { return v.style().backgroundColor && near(v.style().backgroundColor->alpha, 0.5); }},
    {"background-image:url(saleover.png)",
     [](const View& v) { return v.style().backgroundImage == ImageRef::bundle("saleover.png"); }},
    {"image:url(tabmain.png)", [](const View& v) { return v.image() == ImageRef::bundle("tabmain.png"); }},
    {"image: url('http://h/a.jpg')", [](const View& v) { return v.image() == ImageRef::remote("http://h/a.jpg"); }},
    {"image-mode:fit", [](const View& v) { return v.style().contentMode == ContentMode::aspectFit; }},
    {"image-caps: 5px 35px", [](const View& v) { return v.style().imageCaps == StretchCaps{5, 35}; }},
    {"border: 1px solid #cccccc",
     [](const View& v) { return v.style().borderWidth == 1 && v.style().borderColor == Color::rgb(204, 204, 204); }},
    {"border-radius: 6px", [](const View& v) { return v.style().cornerRadius == 6; }},
    {"font-size: 14px; font-weight: bold",
     [](const View& v) { return v.style().font.size == 14 && v.style().font.bold; }},
    {"font-family: 'Heiti SC'", [](const View& v) { return v.style().font.family == "Heiti SC"; }},
    {"text-align: center", [](const View& v) { return v.style().textAlignment == TextAlignment::center; }},
    {"line-break: char-wrap; lines: 0",
     [](const View& v) { return v.style().lineBreak == LineBreak::byChar && v.style().numberOfLines == 0; }},
    {"height:55px; top:0px; line-height:55px",
     [](const View& v) { return v.style().lineHeight == 55 && v.box().top == Length::points(0); }},
    {"opacity: 0.25", [](const View& v) { return near(v.alpha(), 0.25); }},
    {"overflow: hidden", [](const View& v) { return v.style().clipsToBounds; }},
    {"display:none", [](const View& v) { return v.isHidden(); }},
    {"text:已售罄", [](const View& v) { return v.text() == "已售罄"; }},
    {"TEXT : \"两 个\" ;", [](const View& v) { return v.text() == "两 个"; }},
    {"/* note */ top: 3px", [](const View& v) { return v.box().top == Length::points(3); }},
};

INSTANTIATE_TEST_SUITE_P(Forms, CssStyleTest, ::testing::ValuesIn(kStyleCases));

TEST(CssParserTest, LaterDeclarationsWin) {
  auto label = View::make<Label>();
  applyStyle(CssParser::parseDeclarations("color:#000; color:#fff"), *label);
  EXPECT_EQ(label->style().textColor, Color::white(1));
}

TEST(CssParserTest, ABoxPropertyPlacesAHandPlacedViewAbsolutely) {
  auto label = View::make<Label>();
  // Confirms the starting state, without which the check after applyStyle would prove nothing.
  ASSERT_EQ(label->box().placement, Placement::manual);
  applyStyle(CssParser::parseDeclarations("bottom:20px"), *label);
  EXPECT_EQ(label->box().placement, Placement::absolute);
}

struct ErrorCase {
  const char* css;
  int line;
  // A part of the message that must be there: the bad value, the property or the kind of error.
  // The rest of the wording may change freely.
  const char* mentions;
};

class CssErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CssErrorTest, BadDeclarationIsRejectedWithItsLine) {
  try {
    CssParser::parseDeclarations(GetParam().css, 10);
    // Reached if the parser accepts the text; without it such a row would pass unnoticed.
    FAIL() << "accepted " << GetParam().css;
  } catch (const CssError& error) {
    EXPECT_EQ(error.line(), GetParam().line) << GetParam().css;
    EXPECT_NE(std::string(error.what()).find(GetParam().mentions), std::string::npos) << error.what();
  }
}

const ErrorCase kErrorCases[] = {
    {"color: #12", 10, "#12"},
    {"color: #gggggg", 10, "colour"},
    {"color: rgb(300, 0, 0)", 10, "colour"},
    {"width: 12em", 10, "12em"},
    {"top: 1px;\n\n left: wide", 12, "wide"},
    {"colr: red", 10, "colr"},
    {"top 5px", 10, "property: value"},
    {"top:", 10, "missing value"},
    {"opacity: 2", 10, "opacity"},
    {"position: sticky", 10, "position"},
    {"border: thick", 10, "border"},
    {"font-size: 0px", 10, "font size"},
    {"image: url(a.png", 10, "image"},
    {"top: 1px; /* open", 10, "unclosed comment"},
};

INSTANTIATE_TEST_SUITE_P(Faults, CssErrorTest, ::testing::ValuesIn(kErrorCases));

TEST(CssParserTest, InlineStylesSkipBadDeclarationsAndSaySo) {
  // Starts as true, so the false below proves that the parser wrote to it.
  bool complete = true;
  StyleDeclarations declarations = CssParser::parseInline("top:5px; color:#12; left:7px", &complete);
  EXPECT_FALSE(complete);
  // Of three declarations the middle one is dropped, and the one after it is still read;
  // parseDeclarations would have thrown instead.
  ASSERT_EQ(declarations.size(), 2u);
  EXPECT_EQ(declarations[0].property, "top");
  EXPECT_EQ(declarations[1].property, "left");
}

TEST(CssParserTest, StyleSheetRulesKeepSelectorsAndLines) {
  auto rules = CssParser::parseStyleSheet("#title { color: red }\n.row, label.big {\n  height: 44px;\n}", 3);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].line, 3);
  EXPECT_EQ(rules[0].selectors[0].id, "title");
  EXPECT_EQ(rules[1].line, 4);
  ASSERT_EQ(rules[1].selectors.size(), 2u);
  // "label.big" is split into an element and a class, and the comma makes it a second selector of
  // the same rule.
  EXPECT_EQ(rules[1].selectors[1].element, "label");
  EXPECT_EQ(rules[1].selectors[1].classes, std::vector<std::string>{"big"});
  EXPECT_EQ(rules[1].declarations[0].line, 5);
}

TEST(CssParserTest, StyleSheetFaultsNameTheirLine) {
  struct Case {
    const char* css;
    int line;
  } cases[] = {
      {"#a { color: red }\n#b { color: nope }", 2},
      {"#a { color: red }\n\n#b color: red", 3},
      {"#a { color: red }\n#b > c { top: 1px }", 2},
      {"#a {\n top: 1px", 1},
  };
  for (const Case& c : cases) {
    try {
      CssParser::parseStyleSheet(c.css, 1);
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test.
      ADD_FAILURE() << "accepted " << c.css;
    } catch (const CssError& error) {
      EXPECT_EQ(error.line(), c.line) << c.css << ": " << error.what();
    }
  }
}

TEST(CssParserTest, SelectorSpecificityOrdersIdOverClassOverElement) {
  auto selectors = CssParser::parseSelectors("#a, .b.c, label, label.b");
  ASSERT_EQ(selectors.size(), 4u);
  // The full order is #a, then .b.c, then label.b, then label: two classes outrank one class with
  // an element, and that outranks an element alone.
  EXPECT_GT(selectors[0].specificity(), selectors[1].specificity());
  EXPECT_GT(selectors[1].specificity(), selectors[3].specificity());
  EXPECT_GT(selectors[3].specificity(), selectors[2].specificity());
  // The class order does not matter, but both classes must be present, as the next check shows.
  EXPECT_TRUE(selectors[1].matches("view", "x", {"c", "b"}));
  EXPECT_FALSE(selectors[1].matches("view", "x", {"c"}));
}

}  // namespace
}  // namespace qzv
