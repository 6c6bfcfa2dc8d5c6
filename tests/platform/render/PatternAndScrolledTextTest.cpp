/*
 * Draws small view trees and reads back single pixels to check repeated and stretched backgrounds,
 * text scrolled inside a TextView, and the caret beside a placeholder. The first fixture writes a
 * two-coloured picture to disk, and the tests name it as a background. ScrolledTextTest builds on
 * that fixture and adds a text view on a white root. Pixels come from the last canvas.draw(), so a
 * test must draw again after changing a view and before looking.
 */
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextView.h"

#include "tests/support/TestApp.h"
#include "tests/support/ui/ScreenHarness.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

// Pixels are compared as 0xAARRGGBB, with alpha in the top byte.
constexpr std::uint32_t white = 0xffffffff;
constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t blue = 0xff0000ff;

std::shared_ptr<View> box(Rect frame) {
  auto view = View::make<View>();
  view->setFrame(frame);
  return view;
}

// Trees drawn at 2x on white; pixel (x, y) of a point is (2x, 2y).
class PatternAndScrolledTextTest : public ::testing::Test {
 protected:
  PatternAndScrolledTextTest() {
    // 10 x 10 pixels at scale 1 (10 points): the left half red, the right half blue.
    std::vector<std::uint8_t> pixels(10 * 10 * 4);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        // Four bytes per pixel, row by row: pixel (7, 2) starts at byte (2 * 10 + 7) * 4 = 108 and
        // is blue. Green is never written and keeps the vector's zero.
        std::uint8_t* p = &pixels[(y * 10 + x) * 4];
        p[0] = x < 5 ? 255 : 0, p[2] = x < 5 ? 0 : 255, p[3] = 255;
      }
    tile = app.dataDir() / "facesBack.png";
    // The picture has to be a real file because the styles below refer to it by path.
    std::ofstream(tile, std::ios::binary) << encodePng(pixels, 10, 10);
  }

  // Turns raw RGBA bytes into the bytes of a PNG file by way of a cairo surface.
  static std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::string bytes;
    auto image = Image::fromRgba(rgba.data(), width, height, 1);
    cairo_surface_write_to_png_stream(
        image->surface(),
        [](void* closure, const unsigned char* data, unsigned int length) {
          // Cairo may hand over the PNG in several pieces, so each is appended. The lambda
          // captures nothing, as it must convert to a plain C function pointer, and gets the
          // string through closure.
          static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
          return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
  }

  // Reads the canvas as it was last drawn and does not draw itself.
  std::uint32_t at(double x, double y) const { return canvas.pixel(int(x * 2), int(y * 2)); }
  // Rows of the canvas (in points) that hold dark text ink.
  bool inkBetween(double top, double bottom) const {
    // Looks at the blue byte alone, so pure red would count as ink too; it suits dark text on a
    // white root. The bottom row is left out: (30, 58) covers pixel rows 60 to 115.
    for (int y = int(top * 2); y < int(bottom * 2); ++y)
      for (int x = 0; x < canvas.pixelWidth(); ++x)
        if ((canvas.pixel(x, y) & 0xff) < 128) return true;
    return false;
  }

  // The application comes first because the renderer is built from it and the constructor above
  // writes into its data folder.
  test::TestApp app;
  ViewRenderer renderer{app.app()};
  ScreenCanvas canvas{Size{160, 120}};
  std::filesystem::path tile;
};

TEST_F(PatternAndScrolledTextTest, ARepeatedBackgroundTilesFromTheViewsCornerWhereAStretchedOneCoversItOnce) {
  auto root = box({0, 0, 160, 120});
  auto tiled = box({5, 0, 40, 20});
  ASSERT_TRUE(tiled->applyInlineStyle("background-image:url(" + tile.string() + "); background-repeat: repeat"));
  auto stretched = box({5, 40, 40, 20});
  ASSERT_TRUE(stretched->applyInlineStyle("background-image:url(" + tile.string() + ")"));
  root->addSubview(tiled);
  root->addSubview(stretched);
  canvas.draw(renderer, *root);

  // Tiles start at the view's own corner (x = 5), 10 points apart, in both directions.
  for (double x : {5.5, 15.5, 25.5, 35.5}) {
    // For x = 15.5 the tile starts at 15: x + 1 lies 1.5 points into it, in the red half, and x +
    // 7 lies 7.5 points in, in the blue half. Height 15 falls in the second row of tiles.
    EXPECT_EQ(at(x + 1, 2), red) << x;
    EXPECT_EQ(at(x + 7, 2), blue) << x;
    EXPECT_EQ(at(x + 1, 15), red) << x;
  }
  EXPECT_EQ(at(46, 2), white) << "nothing beyond the view";
  // Stretched, the picture's red half takes the view's left 20 points.
  EXPECT_EQ(at(21, 50), red);
  // The view spans 5 to 45, so the colours meet at 25. Tiled, both points would show the other
  // colour: 21 lies 6 points into its tile and 27 lies 2 points into the next.
  EXPECT_EQ(at(27, 50), blue);

  EXPECT_FALSE(stretched->applyInlineStyle("background-repeat: sideways"));
  ASSERT_TRUE(tiled->applyInlineStyle("background-repeat: no-repeat"));
  canvas.draw(renderer, *root);
  // This point was 6 points into a tile, and so blue, while the background repeated; red shows
  // that one stretched picture covers the view again.
  EXPECT_EQ(at(21, 2), red) << "stretched again";
}

TEST_F(PatternAndScrolledTextTest, APagingPanelKeepsItsPatternBehindItsScrollingContent) {
  auto panel = View::make<ScrollView>();
  panel->setFrame({0, 0, 160, 120});
  panel->setPagingEnabled(true);
  panel->mutableStyle().backgroundImage = ImageRef::file(tile.string());
  panel->mutableStyle().backgroundFill = BackgroundFill::tile;
  panel->setContentSize({320, 120});
  // The page fills only the top 60 points of the second page, so at height 90 the panel's own
  // background is visible.
  auto page = box({160, 0, 160, 60});
  page->setBackgroundColor(Color::white(1));
  panel->addSubview(page);
  panel->setContentOffset({160, 0});
  canvas.draw(renderer, *panel);
  EXPECT_EQ(at(80, 30), white) << "the second page's content";
  // A background that moved with the content would lie wholly to the left of the canvas at offset
  // 160. A stretched one would be blue at 151; tiled, 151 is 1 point into its tile and 157 is 7
  // points in.
  EXPECT_EQ(at(1, 90), red);
  EXPECT_EQ(at(151, 90), red);
  EXPECT_EQ(at(157, 90), blue);
}

class ScrolledTextTest : public PatternAndScrolledTextTest {
 protected:
  ScrolledTextTest() {
    root = box({0, 0, 160, 120});
    root->setBackgroundColor(Color::white(1));
    input = View::make<TextView>();
    input->setFrame({0, 30, 160, 60});
    input->mutableStyle().font = Font{"", 20, false};
    // The view needs text metrics to know its content height, which the scrolling checks depend
    // on.
    input->setTextMetrics(&TextMeasure::of(app.app()));
    root->addSubview(input);
  }

  std::shared_ptr<View> root;
  std::shared_ptr<TextView> input;
};

TEST_F(ScrolledTextTest, ScrollingShowsTheEndOfATallTextCutAtTheViewsEdges) {
  // Six lines of 20-point text, with ink only on the first and the last.
  input->setText("一\n\n\n\n\n二");
  // The view is 60 points high, so a text over 120 leaves its first and last lines too far apart
  // to show together.
  ASSERT_GT(input->contentHeight(), 120);
  canvas.draw(renderer, *root);
  EXPECT_TRUE(inkBetween(30 + TextView::insetTop, 30 + 32)) << "unscrolled: the first line at the top";
  EXPECT_FALSE(inkBetween(92, 120)) << "the rest is cut at the bottom edge";

  input->setScrollEnabled(true);
  // Turning scrolling on goes straight to the end of the text: a content height of 150, say, gives
  // an offset of 90.
  EXPECT_DOUBLE_EQ(input->contentOffset(), input->contentHeight() - 60);
  canvas.draw(renderer, *root);
  EXPECT_FALSE(inkBetween(0, 30)) << "scrolled-away lines are not drawn above the view";
  EXPECT_FALSE(inkBetween(30, 58)) << "the first line has gone up";
  EXPECT_TRUE(inkBetween(60, 90)) << "the last line shows at the bottom";
  EXPECT_FALSE(inkBetween(91, 120));

  // Going back to the top must bring the first line back and hide the last one again.
  input->setContentOffset(0);
  canvas.draw(renderer, *root);
  EXPECT_TRUE(inkBetween(30 + TextView::insetTop, 30 + 32));
  EXPECT_FALSE(inkBetween(62, 90));
}

TEST(TextViewCaretTest, TheCaretStandsBeforeThePlaceholderNotOnIt) {
  test::ScreenHarness screen;
  auto input = View::make<TextView>();
  input->setFrame({10, 80, 300, 180});
  input->mutableStyle().font = Font{"", 15, false};
  input->setPlaceholder("请写下您的意见和建议");
  // Black placeholder text can be told from the blue caret by colour alone.
  input->setPlaceholderColor(Color::rgb(0, 0, 0));
  input->setTextMetrics(&TextMeasure::of(screen.app()));
  screen.window().rootView().addSubview(input);
  // The view must be first responder for the caret to be drawn beside the placeholder.
  ASSERT_TRUE(input->becomeFirstResponder());
  ViewRenderer renderer(screen.app());
  ScreenCanvas canvas(Size{320, 568});
  canvas.draw(renderer, screen.window().rootView());

  // Along the first line: the caret's blue columns, then the placeholder's dark ones.
  int caretRight = -1, inkLeft = -1;
  // Scans columns 10 to 60 points across and 18 points of height below the top inset. Columns are
  // the outer loop, so the first dark pixel met is also the leftmost one.
  for (int x = 2 * 10; x < 2 * 60; ++x)
    for (int y = 2 * (80 + TextView::insetTop); y < 2 * (80 + TextView::insetTop + 18); ++y) {
      std::uint32_t pixel = canvas.pixel(x, y);
      int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
      if (b > 200 && r < 60 && g > 90 && g < 160) caretRight = std::max(caretRight, x);
      else if (r < 120 && g < 120 && b < 120 && inkLeft < 0) inkLeft = x;
    }
  // Both must have been found before they are compared, since a caretRight still at -1 would pass
  // the last check with no caret drawn.
  ASSERT_GE(caretRight, 0) << "no caret drawn";
  ASSERT_GE(inkLeft, 0) << "no placeholder drawn";
  EXPECT_LT(caretRight, inkLeft) << "the caret overlaps the placeholder's first character";
}

}  // namespace
}  // namespace qzv
