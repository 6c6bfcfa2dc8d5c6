/*
 * Lays out Chinese and Latin text with a real text engine and checks typefaces, line breaking,
 * limits, links and colours. Layout sizes are in points, while the drawing tests paint with cairo
 * at twice the scale and count pixels, so measured values are doubled before they are compared
 * with ink. Text ranges hold a start and a length in UTF-16 units, not bytes. Exact glyph widths
 * depend on the installed typefaces, so most expected widths are measured from another layout or
 * checked with a tolerance.
 */
#include "platform/core/Utf16.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "platform/ui/text/TextLayout.h"
#include "tests/support/TestApp.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qzv {
namespace {

// Where a drawing left ink on a white surface, in pixels.
struct Ink {
  // The edges start inverted, so the first inked pixel replaces all four; a drawing without ink
  // leaves right at -1, below left.
  int pixels = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

class TextLayoutTest : public ::testing::Test {
 protected:
  // A width of 0 sets no limit, so such text breaks only at its newlines.
  std::unique_ptr<TextLayout> layout(std::string text, double size = 13, double width = 0,
                                     LineBreak mode = LineBreak::byWord) {
    auto made = std::make_unique<TextLayout>(engine, std::move(text), Font{"", size, false});
    made->setMaxWidth(width);
    made->setLineBreak(mode);
    return made;
  }

  // Draws at 2x, as a screen does, and reports the ink.
  static Ink drawAt2x(const TextLayout& text, int width, int height) {
    // Width and height are in pixels: a surface of 400 by 80 has room for 200 by 40 points of
    // text.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    // A new image surface starts out as zeros, which is black in this format, so it is painted
    // white before ink can be told apart.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_scale(cairo, 2, 2);
    text.draw(cairo, 0, 0);
    cairo_destroy(cairo);
    // Pending drawing must be flushed before the pixels are read directly from memory.
    cairo_surface_flush(surface);
    Ink ink;
    unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may be longer than width * 4 bytes, so rows are stepped by the stride.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
        // Strongly blue text would count as no ink too, so this helper suits dark text.
        if ((pixel & 0xff) > 128) continue;  // blue channel: light means no ink
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    // The pixel data belongs to the surface, so it is released after the last read.
    cairo_surface_destroy(surface);
    return ink;
  }

  TextEngine engine;
};

TEST_F(TextLayoutTest, TextWithoutAFontUsesThePreferredTypefaceOrAnInstalledChineseOne) {
  const std::string& family = engine.typefaces().defaultFamily();
  // Machines differ in their typefaces: the preferred one must win where it is installed, and
  // elsewhere another family must be named.
  if (Typefaces::isInstalled(Typefaces::preferredFamily))
    EXPECT_EQ(family, Typefaces::preferredFamily);
  else
    EXPECT_NE(family, Typefaces::preferredFamily);
  // A char32_t holds a whole code point, so each character is looked up by itself.
  for (char32_t c : std::u32string(U"网络错误正在加载刷新中没有了￥"))
    EXPECT_TRUE(Typefaces::hasGlyph(family, c)) << "the default typeface " << family << " lacks U+" << std::hex
                                                << static_cast<unsigned>(c);
  EXPECT_FALSE(Typefaces::isInstalled("No Such Typeface Anywhere"));
}

TEST_F(TextLayoutTest, ChineseRendersWithRealGlyphsNotBoxes) {
  auto text = layout("网络错误！正在加载", 16);
  EXPECT_EQ(text->unknownGlyphCount(), 0);
  TextSize size = text->size();
  Ink ink = drawAt2x(*text, 400, 80);
  // Nine characters of real strokes leave plenty of ink, all inside the
  // measured box drawn at twice its size.
  EXPECT_GT(ink.pixels, 9 * 40);
  EXPECT_GE(ink.left, 0);
  EXPECT_LE(ink.right, std::ceil(size.width * 2) + 1);
  EXPECT_LE(ink.bottom, std::ceil(size.height * 2) + 1);
  // Ink across more than 80 percent of the measured width shows that the characters are spread
  // over the line, not missing at one end.
  EXPECT_GT(ink.right - ink.left, size.width * 2 * 0.8);
}

TEST_F(TextLayoutTest, ANamedLatinFamilyStillDrawsChineseThroughTheDefaultFace) {
  // DejaVu Sans has no Chinese glyphs, so a count of 0 means that the first two characters came
  // from another face.
  TextLayout text(engine, "价格 price", Font{"DejaVu Sans", 14, false});
  EXPECT_EQ(text.unknownGlyphCount(), 0);
}

TEST_F(TextLayoutTest, LinesBreakByWordOrByCharacter) {
  // "hello" does not fit next to "world", so a word break leaves "hello " on
  // line one; a character break fills the line with part of "world".
  double width = layout("hello w")->size().width + 1;
  auto byWord = layout("hello world", 13, width, LineBreak::byWord);
  auto byChar = layout("hello world", 13, width, LineBreak::byChar);
  ASSERT_EQ(byWord->lineCount(), 2);
  ASSERT_EQ(byChar->lineCount(), 2);
  // Five letters and the space after them: the space stays with the line it ends.
  EXPECT_EQ(byWord->lines()[0].range, (TextRange{0, 6}));
  EXPECT_GE(byChar->lines()[0].range.length, 7u);
  for (const TextLine& line : byChar->lines()) {
    EXPECT_LE(line.width, width + 0.01);
  }
}

TEST_F(TextLayoutTest, ChineseWrapsWithinTheWidthAndLineSpacingAddsBetweenLines) {
  std::string text = "这是一段很长的商品描述文字，用来检查换行和行距是否正确。";
  auto plain = layout(text, 14, 200, LineBreak::byChar);
  auto spaced = layout(text, 14, 200, LineBreak::byChar);
  spaced->setLineSpacing(5);
  int lines = plain->lineCount();
  ASSERT_GE(lines, 2);
  EXPECT_EQ(spaced->lineCount(), lines);
  EXPECT_LE(plain->size().width, 200.01);
  // Spacing goes between lines, not after the last one: three lines would grow by 10, not 15.
  EXPECT_NEAR(spaced->size().height - plain->size().height, 5.0 * (lines - 1), 0.05);
  // The lines cover the text once, in order.
  std::size_t next = 0;
  for (const TextLine& line : plain->lines()) {
    EXPECT_EQ(line.range.start, next);
    next += line.range.length;
    EXPECT_GT(line.ascent, 0);
    EXPECT_GT(line.descent, 0);
  }
  // Ranges count UTF-16 units: each of these characters is one unit, though three bytes in the
  // UTF-8 string.
  EXPECT_EQ(next, toUtf16(text).size());
}

TEST_F(TextLayoutTest, UnboundedTextStaysOnOneLinePerParagraph) {
  auto one = layout("一行很长很长很长很长很长很长很长很长很长很长的文字");
  EXPECT_EQ(one->lineCount(), 1);
  EXPECT_EQ(layout("第一行\n第二行")->lineCount(), 2);
  // Empty text still has one line, of no width, so it keeps a line's height to measure.
  EXPECT_EQ(layout("")->lineCount(), 1);
  EXPECT_EQ(layout("")->size().width, 0);
}

TEST_F(TextLayoutTest, LimitedLinesTruncateOrCutTheRest) {
  std::string text = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  auto full = layout(text, 13, 60, LineBreak::byChar);
  // Without limits the text needs four lines or more, so the limits of 2 and 3 below really cut
  // something.
  ASSERT_GE(full->lineCount(), 4);
  double oneLine = layout("一", 13)->size().height;

  struct Case {
    LineBreak mode;
    int maxLines;
  };
  for (Case c : {Case{LineBreak::truncateTail, 2}, Case{LineBreak::byChar, 2}, Case{LineBreak::byWord, 3}}) {
    auto limited = layout(text, 13, 60, c.mode);
    limited->setMaxLines(c.maxLines);
    EXPECT_EQ(limited->lineCount(), c.maxLines);
    EXPECT_NEAR(limited->size().height, oneLine * c.maxLines, 0.5);
  }
  auto byHeight = layout(text, 13, 60, LineBreak::truncateTail);
  // Two and a half line heights hold two whole lines; the half line is dropped, not drawn in part.
  byHeight->setMaxHeight(oneLine * 2.5);
  EXPECT_EQ(byHeight->lineCount(), 2);
}

TEST_F(TextLayoutTest, AOneLineClipRunsOnAndReportsAtMostItsWidth) {
  auto clipped = layout("很长很长很长很长很长很长的标题", 13, 50, LineBreak::clip);
  clipped->setMaxLines(1);
  EXPECT_EQ(clipped->lineCount(), 1);
  // The text itself is wider than 50, but the reported size stops at the maximum width.
  EXPECT_DOUBLE_EQ(clipped->size().width, 50);
  // Centred in its width, a short clipped text starts right of the edge.
  auto shortText = layout("短", 13, 100, LineBreak::clip);
  shortText->setMaxLines(1);
  shortText->setAlignment(TextAlignment::center);
  // The free space is split in two: a character 13 wide would start at 43.5.
  EXPECT_NEAR(shortText->lines()[0].originX, (100 - layout("短")->size().width) / 2, 0.01);
}

TEST_F(TextLayoutTest, LinksAreFoundColouredAndHitByPoint) {
  auto text = layout("看这里 http://qzv.example/a 好", 14);
  text->markLinks(Color::rgb(0, 0, 255));
  ASSERT_EQ(text->links().size(), 1u);
  EXPECT_EQ(text->links()[0].address, "http://qzv.example/a");
  // Three characters and a space come before the address, which is 20 units long.
  EXPECT_EQ(text->links()[0].range, (TextRange{4, 20}));

  double width = text->size().width;
  // Four points above the baseline, which passes through the letters rather than under them.
  double middle = text->lines()[0].baselineY - 4;
  bool hitLink = false;
  // Steps through the line point by point: a link must be reported exactly where the character
  // found there is inside the link's range.
  for (double x = 0.5; x < width; x += 1) {
    std::optional<std::size_t> index = text->characterAt(x, middle);
    ASSERT_TRUE(index.has_value()) << "no character at x " << x;
    std::optional<TextLink> link = text->linkAt(x, middle);
    EXPECT_EQ(link.has_value(), text->links()[0].range.contains(*index)) << "at index " << *index;
    hitLink = hitLink || link.has_value();
  }
  EXPECT_TRUE(hitLink);
  EXPECT_EQ(text->characterAt(width + 5, middle), std::nullopt);
  // x = 1 is on the first character, which is ahead of the link.
  EXPECT_EQ(text->linkAt(1, middle), std::nullopt);
}

TEST_F(TextLayoutTest, ColouredRangesDrawInTheirColour) {
  auto text = layout("红红红黑黑黑", 20);
  // The first three of six equally wide characters are red, so the colour must end at the middle
  // of the text.
  text->setRangeColor(TextRange{0, 3}, Color::rgb(255, 0, 0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 60);
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_scale(cairo, 2, 2);
  text->draw(cairo, 0, 0);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  int redLeft = 0, redRight = 0, darkRight = 0;
  double half = text->size().width;  // half the text's width, in pixels at 2x
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) {
      // In this format red is in bits 16 to 23 and green in bits 8 to 15 of a native 32-bit value.
      std::uint32_t pixel = *reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
      int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255;
      // Smoothed edge pixels are paler and fall into neither class, so just the full strokes are
      // counted.
      bool red = r > 200 && g < 80;
      bool dark = r < 80 && g < 80;
      if (red && x < half) ++redLeft;
      if (red && x >= half) ++redRight;
      if (dark && x >= half) ++darkRight;
    }
  cairo_surface_destroy(surface);
  EXPECT_GT(redLeft, 100);
  EXPECT_EQ(redRight, 0);
  EXPECT_GT(darkRight, 100);
}

TEST(PangoTextMetricsTest, MeasuresAsTheLayoutDraws) {
  test::TestApp app;
  PangoTextMetrics metrics(app.app());
  Font font{"", 13, false};
  std::string text = "这是会员的个性签名，内容比较长需要换行显示";
  // Uses the app's shared engine, so both sides measure with the same typefaces.
  TextLayout layout(app->shared<TextEngine>(), text, font);
  layout.setMaxWidth(250);
  EXPECT_EQ(metrics.sizeOf(text, font, 250), layout.size());
  EXPECT_EQ(metrics.lineCount(text, font, 250), layout.lineCount());
  // A narrower limit wraps the text into more lines, which makes it taller.
  EXPECT_GT(metrics.sizeOf(text, font, 100).height, metrics.sizeOf(text, font, 250).height);
  EXPECT_GT(metrics.sizeOf(text, Font{"", 15, false}).width, metrics.sizeOf(text, font).width);
}

}  // namespace
}  // namespace qzv
