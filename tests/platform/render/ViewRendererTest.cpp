/*
 * Draws small view trees onto a canvas of 320 x 240 pixels and reads single pixels back, or
 * compares fingerprints of the tree before and after a change. Reading through `at` draws the
 * whole tree again, so it shows the tree's present state and also counts as a frame for the
 * renderer, which matters where remote pictures are asked for. The renderer lives as long as the
 * test and remembers such requests between frames. Two tests paint pictures with cairo straight
 * onto the canvas's surface instead, after a white tree has cleared it.
 */
#include "platform/render/ImagePainter.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextField.h"

#include <cairo.h>
#include "tests/support/TestApp.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

using test::Rgba;

// Pixels read as alpha, red, green, blue from the highest byte down, so opaque red is 0xffff0000.
// Picture bytes passed to `Image::fromRgba` are in another order: red, green, blue, alpha.
constexpr std::uint32_t white = 0xffffffff;
constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t green = 0xff00ff00;
constexpr std::uint32_t blue = 0xff0000ff;

// Without a colour the background is set to none, so the white canvas shows through where no child
// is drawn.
std::shared_ptr<View> box(Rect frame, std::optional<Color> background = std::nullopt) {
  auto view = View::make<View>();
  view->setFrame(frame);
  view->setBackgroundColor(background);
  return view;
}

// Draws small trees at 2x on white; pixel (x, y) of a point is (2x, 2y).
class ViewRendererTest : public ::testing::Test {
 protected:
  // All drawings of a test share one canvas, so pixels have to be read before the next call; the
  // returned reference shows the new drawing after it.
  const ScreenCanvas& draw(View& root) {
    canvas.draw(renderer, root);
    return canvas;
  }
  // Half points reach single pixels: 10.5 becomes pixel 21 and 9.5 becomes 19. The point must stay
  // below 160 x 120.
  std::uint32_t at(View& root, double x, double y) { return draw(root).pixel(int(x * 2), int(y * 2)); }

  // A picture file in the test's folder, drawn as ImageRef::file.
  ImageRef pictureFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path file = app.dataDir() / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the reference to it is handed out. Using a name twice in a test overwrites the
    // earlier picture.
    std::ofstream(file, std::ios::binary) << bytes;
    return ImageRef::file(file.string());
  }

  // Declared first because the renderer is built from it.
  test::TestApp app;
  ViewRenderer renderer{app.app()};
  ScreenCanvas canvas{Size{160, 120}};
};

// The card spans 10 to 110 across and 10 to 70 down, with its border in the outermost 2 points.
// The corner's circle has its centre at (30, 30) and a radius of 20; the point (11, 11) is about
// 26.9 away from it and so lies outside the card.
TEST_F(ViewRendererTest, BackgroundBorderAndRoundedCorners) {
  auto root = box({0, 0, 160, 120});
  auto card = box({10, 10, 100, 60}, Color::rgb(255, 0, 0));
  card->mutableStyle().cornerRadius = 20;
  card->mutableStyle().borderWidth = 2;
  card->mutableStyle().borderColor = Color::rgb(0, 0, 255);
  root->addSubview(card);
  EXPECT_EQ(at(*root, 60, 40), red);
  EXPECT_EQ(at(*root, 60, 10.5), blue);   // the border lies inside the frame
  EXPECT_EQ(at(*root, 60, 9.5), white);
  EXPECT_EQ(at(*root, 11, 11), white);    // cut off by the corner
  EXPECT_EQ(at(*root, 60, 13), red);
}

TEST_F(ViewRendererTest, HiddenViewsAndTheirSubtreesAreNotDrawnAndOpacityFades) {
  auto root = box({0, 0, 160, 120});
  auto hidden = box({0, 0, 50, 50}, Color::black());
  hidden->addSubview(box({0, 0, 10, 10}, Color::rgb(255, 0, 0)));
  hidden->setHidden(true);
  auto faded = box({60, 0, 50, 50}, Color::black());
  faded->setAlpha(0.5);
  root->addSubview(hidden);
  root->addSubview(faded);
  // Both the hidden view and its red child would cover this point, so white shows that neither was
  // drawn.
  EXPECT_EQ(at(*root, 5, 5), white);
  std::uint32_t grey = at(*root, 80, 20);
  // Half-opaque black on white gives 127.5, and the tolerance of 2 takes up the rounding.
  EXPECT_NEAR(static_cast<int>(grey & 0xff), 128, 2);
}

// Both children reach 40 points beyond their parents. (50, 50) lies in the red child but outside
// its clipping parent, which ends at 40; (130, 50) lies just as far outside the other parent and
// is still drawn.
TEST_F(ViewRendererTest, ClippingCutsChildrenAtTheBoundsAndScrollingShiftsThem) {
  auto root = box({0, 0, 160, 120});
  auto clipping = box({0, 0, 40, 40});
  clipping->mutableStyle().clipsToBounds = true;
  clipping->addSubview(box({20, 20, 60, 60}, Color::rgb(255, 0, 0)));
  auto open = box({80, 0, 40, 40});
  open->addSubview(box({20, 20, 60, 60}, Color::rgb(0, 0, 255)));
  root->addSubview(clipping);
  root->addSubview(open);
  EXPECT_EQ(at(*root, 30, 30), red);
  EXPECT_EQ(at(*root, 50, 50), white);
  EXPECT_EQ(at(*root, 130, 50), blue);

  auto scroll = View::make<ScrollView>();
  scroll->setFrame({0, 0, 160, 120});
  scroll->addSubview(box({0, 100, 160, 40}, Color::rgb(0, 255, 0)));
  // The green bar at 100 to 140 moves up to 50 to 90. Without the shift the two checks below would
  // come out the other way round: white at 60 and green at 110.
  scroll->setContentOffset({0, 50});
  EXPECT_EQ(at(*scroll, 80, 60), green);
  EXPECT_EQ(at(*scroll, 80, 110), white);
}

TEST_F(ViewRendererTest, PicturesArePlacedByTheirContentMode) {
  // 40 x 20 pixels at scale 1: left half red, right half blue.
  std::vector<std::uint8_t> pixels(40 * 20 * 4);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      std::uint8_t* p = &pixels[(y * 40 + x) * 4];
      // The vector starts as zeros, so green stays 0 and only the other channels are set. Alpha
      // has to be set, or the picture would be fully transparent.
      p[0] = x < 20 ? 255 : 0, p[2] = x < 20 ? 0 : 255, p[3] = 255;
    }
  ImagePtr picture = Image::fromRgba(pixels.data(), 40, 20, 1);
  Rect square{0, 0, 80, 80};
  // Fit takes the smaller of 80/40 and 80/20, so the picture doubles to 80 x 40 and leaves 20
  // above and below. Fill takes the larger, 4, which gives 160 x 80 and hangs over by 40 on either
  // side. Center keeps 40 x 20.
  EXPECT_EQ(ImagePainter::placement(picture->size(), square, ContentMode::aspectFit), (Rect{0, 20, 80, 40}));
  EXPECT_EQ(ImagePainter::placement(picture->size(), square, ContentMode::aspectFill), (Rect{-40, 0, 160, 80}));
  EXPECT_EQ(ImagePainter::placement(picture->size(), square, ContentMode::center), (Rect{20, 30, 40, 20}));
  EXPECT_EQ(ImagePainter::placement(picture->size(), square, ContentMode::scaleToFill), square);

  // Fill shows the middle of the picture (red | blue), fit letterboxes it.
  draw(*box({0, 0, 160, 120}));
  cairo_t* cairo = cairo_create(canvas.surface());
  // A new cairo context counts in pixels; the scale makes the rectangles below points, as in the
  // renderer's drawings.
  cairo_scale(cairo, 2, 2);
  ImagePainter::draw(cairo, *picture, Rect{0, 0, 80, 80}, ContentMode::aspectFill);
  ImagePainter::draw(cairo, *picture, Rect{80, 0, 80, 80}, ContentMode::aspectFit);
  cairo_destroy(cairo);
  // Cairo may hold drawing back, so the surface is flushed before its pixels are read directly.
  cairo_surface_flush(canvas.surface());
  EXPECT_EQ(canvas.pixel(2 * 30, 2 * 40), red);
  EXPECT_EQ(canvas.pixel(2 * 50, 2 * 40), blue);
  // Also shows that the filled picture was cut at its square: whole, it would reach to x = 120 and
  // be blue here.
  EXPECT_EQ(canvas.pixel(2 * 100, 2 * 10), white);  // above the fitted picture
  EXPECT_EQ(canvas.pixel(2 * 100, 2 * 40), red);
  EXPECT_EQ(canvas.pixel(2 * 150, 2 * 40), blue);
}

TEST_F(ViewRendererTest, AStretchedPictureKeepsItsCapsAndStretchesTheMiddle) {
  // 30 x 30: a red frame 10 wide around a green middle.
  std::vector<std::uint8_t> pixels(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
      std::uint8_t* p = &pixels[(y * 30 + x) * 4];
      p[0] = frame ? 255 : 0, p[1] = frame ? 0 : 255, p[3] = 255;
    }
  ImagePtr picture = Image::fromRgba(pixels.data(), 30, 30, 1);
  draw(*box({0, 0, 160, 120}));
  cairo_t* cairo = cairo_create(canvas.surface());
  cairo_scale(cairo, 2, 2);
  // Scaled as a whole, the picture's left red edge would grow to 10 * 140 / 30, about 47 points,
  // and reach x = 57. With the cap kept it ends at 20, so green at 21 tells the two apart.
  ImagePainter::drawStretched(cairo, *picture, Rect{10, 10, 140, 80}, StretchCaps{10, 10});
  cairo_destroy(cairo);
  cairo_surface_flush(canvas.surface());
  auto pixel = [&](double x, double y) { return canvas.pixel(int(x * 2), int(y * 2)); };
  EXPECT_EQ(pixel(15, 50), red);    // left cap keeps its 10 points
  EXPECT_EQ(pixel(21, 50), green);  // the stretched column starts after it
  EXPECT_EQ(pixel(80, 50), green);
  EXPECT_EQ(pixel(145, 50), red);   // the far cap mirrors the near one
  EXPECT_EQ(pixel(80, 15), red);
  EXPECT_EQ(pixel(80, 85), red);
  EXPECT_EQ(pixel(135, 75), green);
}

TEST_F(ViewRendererTest, ARemotePictureShowsThePlaceholderUntilItArrives) {
  auto& server = app->install<HttpTransport>(std::make_shared<test::FakeWebServer>(app.app()));
  const std::string address = "http://img.qzv.example/a.png";
  server.answer(address, 200, test::solidPng(4, 4, Rgba{0, 0, 255, 255}));
  // Holds the answer back, so the frames drawn until the release have to use the placeholder.
  server.hold(address);
  int arrivals = 0;
  renderer.setOnImageArrival([&] { ++arrivals; });
  auto root = box({0, 0, 160, 120});
  auto avatar = View::make<ImageView>();
  avatar->setFrame({0, 0, 40, 40});
  avatar->setImage(ImageRef::remote(address));
  avatar->setPlaceholder(pictureFile("placeholder.png", test::solidPng(4, 4, Rgba{255, 0, 0, 255})));
  root->addSubview(avatar);
  EXPECT_EQ(at(*root, 20, 20), red);
  // A second frame while the request is still open; without it the count below could not show that
  // the request is not repeated.
  EXPECT_EQ(at(*root, 20, 20), red);
  EXPECT_EQ(server.transfers(address), 1);  // asked for once, not once a frame
  server.release(address);
  app.runUntilIdle();
  // The arrival is announced but nothing is drawn by it; the new picture appears with the next
  // drawing, which `at` makes below.
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(at(*root, 20, 20), blue);
}

// No answer is set up for the address, which is what makes the picture fail. The count must stay
// at 1 through later frames, or a broken address would be fetched again with each drawing.
TEST_F(ViewRendererTest, AFailedRemotePictureIsAskedForAgainOnlyAfterLeavingTheScreen) {
  auto& server = app->install<HttpTransport>(std::make_shared<test::FakeWebServer>(app.app()));
  const std::string address = "http://img.qzv.example/missing.png";
  auto root = box({0, 0, 160, 120});
  auto avatar = View::make<ImageView>();
  avatar->setFrame({0, 0, 40, 40});
  avatar->setImage(ImageRef::remote(address));
  root->addSubview(avatar);
  draw(*root);
  // Lets the request end in failure before the next frames; otherwise they would only show that an
  // open request is not repeated.
  app.runUntilIdle();
  draw(*root);
  draw(*root);
  EXPECT_EQ(server.transfers(address), 1);
  avatar->setHidden(true);
  // This frame is what tells the renderer that the picture has left the screen. Hiding and showing
  // the view with no drawing in between would give it no such frame.
  draw(*root);
  avatar->setHidden(false);
  draw(*root);
  EXPECT_EQ(server.transfers(address), 2);
}

TEST_F(ViewRendererTest, AnAnimatingPictureDrawsItsCurrentFrameAndChangesTheScene) {
  auto root = box({0, 0, 160, 120}, Color::white(1));
  auto wave = View::make<ImageView>();
  wave->setFrame({10, 10, 20, 20});
  wave->setImage(pictureFile("still.png", test::solidPng(2, 2, Rgba{0, 0, 255, 255})));
  wave->setAnimationImages({pictureFile("red.png", test::solidPng(2, 2, Rgba{255, 0, 0, 255})),
                            pictureFile("green.png", test::solidPng(2, 2, Rgba{0, 255, 0, 255}))});
  root->addSubview(wave);
  EXPECT_EQ(at(*root, 20, 20), blue);
  // Kept to compare with the end: once the animation has stopped, the scene must count as the same
  // as before it started.
  std::uint64_t still = SceneFingerprint::of(*root);

  wave->startAnimating(app->loop());
  EXPECT_EQ(at(*root, 20, 20), red);
  std::uint64_t first = SceneFingerprint::of(*root);
  EXPECT_NE(first, still);
  // Two pictures change over after 500 ms here: 499 ms still show the first and one more brings
  // the second. The same loop that was given to `startAnimating` has to be advanced.
  app->loop().advance(std::chrono::milliseconds(499));
  EXPECT_EQ(SceneFingerprint::of(*root), first);  // nothing to draw until the frame changes
  app->loop().advance(std::chrono::milliseconds(1));
  EXPECT_EQ(at(*root, 20, 20), green);
  EXPECT_NE(SceneFingerprint::of(*root), first);

  wave->stopAnimating();
  EXPECT_EQ(at(*root, 20, 20), blue);
  EXPECT_EQ(SceneFingerprint::of(*root), still);
}

TEST_F(ViewRendererTest, LabelTextIsCentredVerticallyAndAligned) {
  auto root = box({0, 0, 160, 120});
  auto label = View::make<Label>();
  label->setFrame({0, 0, 160, 120});
  label->setText("中");
  label->mutableStyle().font = Font{"", 20, false};
  label->mutableStyle().textAlignment = TextAlignment::right;
  root->addSubview(label);
  draw(*root);
  int top = -1, bottom = -1, left = -1;
  for (int y = 0; y < canvas.pixelHeight(); ++y)
    for (int x = 0; x < canvas.pixelWidth(); ++x)
      if ((canvas.pixel(x, y) & 0xff) < 128) {
        if (top < 0) top = y;
        bottom = y;
        if (left < 0 || x < left) left = x;
      }
  ASSERT_GE(top, 0) << "no ink";
  // The ink of a glyph does not sit exactly in the middle of its line, hence 8 pixels, or 4
  // points, of tolerance.
  EXPECT_NEAR((top + bottom) / 2.0, 120, 8);  // the middle of 240 pixels
  // The glyph has to start beyond pixel 272, that is within the last 24 points; at a font size of
  // 20 there is room for it and a small margin.
  EXPECT_GT(left, 2 * 160 - 2 * 24);          // against the right edge
}

TEST_F(ViewRendererTest, AFieldsPlaceholderAndTextStartAfterItsIndent) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed);
    for (Points indent : {0.0, 8.0}) {
      SCOPED_TRACE(indent);
      auto root = box({0, 0, 160, 120});
      auto field = View::make<TextField>();
      field->setFrame({10, 10, 140, 30});
      field->setPlaceholder("搜索");
      // Black, so that the placeholder is dark enough for the same ink test as typed text.
      field->setPlaceholderColor(Color::rgb(0, 0, 0));
      if (typed) field->setText("中");
      field->mutableStyle().font = Font{"", 14, false};
      field->setTextIndent(indent);
      root->addSubview(field);
      draw(*root);
      int left = -1;
      for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x)
          if ((canvas.pixel(x, y) & 0xff) < 128 && (left < 0 || x < left)) left = x;
      ASSERT_GE(left, 0) << "no ink";
      // With the field at x = 10, ink has to start in pixels 20 to 25 without an indent and 36 to
      // 41 with one of 8. The 3 points of room are for the blank space at a glyph's left side.
      EXPECT_GE(left, int(2 * (10 + indent)));
      EXPECT_LT(left, int(2 * (10 + indent + 3)));
    }
  }
}

// The picture is black on a white canvas, so dimming shows as the pixel getting lighter: from 0 to
// more than 80.
TEST_F(ViewRendererTest, AHighlightedButtonWithoutAHighlightedLookIsDimmed) {
  auto button = View::make<Button>();
  button->setFrame({0, 0, 160, 120});
  button->setBackgroundImage(pictureFile("black.png", test::solidPng(2, 2, Rgba{0, 0, 0, 255})));
  std::uint32_t normal = at(*button, 80, 10);
  button->setHighlighted(true);
  std::uint32_t highlighted = at(*button, 80, 10);
  EXPECT_EQ(normal, 0xff000000u);
  EXPECT_GT(highlighted & 0xff, 80u);
}

TEST(SceneFingerprintTest, ChangesWithWhatIsDrawnAndOnlyWithThat) {
  // Builds an equal tree of new objects on each call. The changes below find their views by
  // position and cast them without a check, so label, switch and scroll view have to stay in this
  // order.
  auto make = [] {
    auto root = box({0, 0, 320, 568}, Color::white(1));
    auto label = View::make<Label>();
    label->setId("name");
    label->setFrame({10, 10, 100, 20});
    label->setText("小明");
    root->addSubview(label);
    auto toggle = View::make<Switch>();
    toggle->setFrame({10, 40, 51, 31});
    root->addSubview(toggle);
    auto scroll = View::make<ScrollView>();
    scroll->setFrame({0, 100, 320, 200});
    root->addSubview(scroll);
    return root;
  };
  auto a = make(), b = make();
  std::uint64_t same = SceneFingerprint::of(*a);
  // Two separate trees with the same content must agree, so the fingerprint cannot depend on where
  // the objects lie in memory.
  EXPECT_EQ(SceneFingerprint::of(*b), same);
  a->subviews()[0]->setId("other");  // ids are not drawn
  EXPECT_EQ(SceneFingerprint::of(*a), same);

  std::vector<std::function<void(View&)>> changes = {
      [](View& root) { root.subviews()[0]->setText("小红"); },
      [](View& root) { root.subviews()[0]->setHidden(true); },
      [](View& root) { root.subviews()[0]->setFrame({11, 10, 100, 20}); },
      [](View& root) { static_cast<Switch&>(*root.subviews()[1]).setOn(true); },
      [](View& root) { static_cast<ScrollView&>(*root.subviews()[2]).setContentOffset({0, 5}); },
      [](View& root) { root.subviews()[0]->mutableStyle().textColor = Color::rgb(255, 0, 0); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Each change gets a fresh tree, so its effect is measured alone against the unchanged one and
    // cannot be hidden or helped by another.
    auto changed = make();
    changes[i](*changed);
    EXPECT_NE(SceneFingerprint::of(*changed), same) << "change " << i;
  }
}

}  // namespace
}  // namespace qzv
