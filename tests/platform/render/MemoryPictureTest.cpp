#include "platform/device/Bitmap.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv {
namespace {

constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t green = 0xff00ff00;
constexpr std::uint32_t blue = 0xff0000ff;

// A picture made in memory, as a picked photo or a redrawn thumbnail is:
// 10 x 10 RGB pixels of one colour at scale 1.
ImagePtr solidPicture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Bitmap bitmap(10, 10, 3);
  std::vector<std::uint8_t> bytes(bitmap.bytes().size());
  for (std::size_t i = 0; i < bytes.size(); i += 3) bytes[i] = r, bytes[i + 1] = g, bytes[i + 2] = b;
  return Image::fromBitmap(Bitmap(10, 10, 3, std::move(bytes)));
}

// Draws at 2x on white; pixel (x, y) of a point is (2x, 2y).
class MemoryPictureTest : public ::testing::Test {
 protected:
  MemoryPictureTest() {
    root->setFrame({0, 0, 160, 120});
    photo->setFrame({0, 0, 40, 40});
    root->addSubview(photo);
  }
  std::uint32_t at(double x, double y) {
    canvas.draw(renderer, *root);
    return canvas.pixel(int(x * 2), int(y * 2));
  }
  std::uint64_t scene() const { return SceneFingerprint::of(*root); }

  test::TestApp app;
  ViewRenderer renderer{app.app()};
  ScreenCanvas canvas{Size{160, 120}};
  std::shared_ptr<View> root = View::make<View>();
  std::shared_ptr<ImageView> photo = View::make<ImageView>();
};

TEST_F(MemoryPictureTest, AnImageViewDrawsItsPixelsWithoutAnyFileOrCache) {
  photo->setPlaceholder(ImageRef::memory(solidPicture(0, 0, 255)));
  photo->setImage(ImageRef::memory(solidPicture(255, 0, 0)));
  EXPECT_EQ(at(20, 20), red);  // stretched over the whole view, in front of the placeholder
  EXPECT_EQ(at(2, 38), red);
  EXPECT_EQ(app->find<ImageCache>(), nullptr);  // nothing was looked up or fetched
  EXPECT_FALSE(renderer.images().isWaiting());
}

TEST_F(MemoryPictureTest, AButtonShowsTheInMemoryPicturesOfItsState) {
  auto button = View::make<Button>();
  button->setFrame({60, 0, 40, 40});
  button->setBackgroundImage(ImageRef::memory(solidPicture(0, 0, 255)));
  button->setImage(ImageRef::memory(solidPicture(255, 0, 0)), ControlState::normal);
  button->setImage(ImageRef::memory(solidPicture(0, 255, 0)), ControlState::selected);
  root->addSubview(button);
  EXPECT_EQ(at(80, 20), red);  // the 10-point picture, centred
  EXPECT_EQ(at(62, 2), blue);  // the background around it
  std::uint64_t normal = scene();
  button->setSelected(true);
  EXPECT_NE(scene(), normal);
  EXPECT_EQ(at(80, 20), green);
}

TEST_F(MemoryPictureTest, TheSceneChangesWithANewPictureNotWithTheSameOne) {
  ImagePtr first = solidPicture(255, 0, 0);
  photo->setImage(ImageRef::memory(first));
  EXPECT_EQ(at(20, 20), red);
  std::uint64_t shown = scene();

  photo->setImage(ImageRef::memory(first));  // the same picture handed again
  EXPECT_EQ(scene(), shown);
  EXPECT_EQ(photo->image(), ImageRef::memory(first));

  ImagePtr lookalike = solidPicture(255, 0, 0);  // equal pixels, another picture
  photo->setImage(ImageRef::memory(lookalike));
  EXPECT_NE(scene(), shown);
  EXPECT_NE(photo->image(), ImageRef::memory(first));

  photo->setImage(ImageRef::memory(solidPicture(0, 255, 0)));
  EXPECT_NE(scene(), shown);
  EXPECT_EQ(at(20, 20), green);

  photo->setImage(ImageRef::memory(first));
  EXPECT_EQ(scene(), shown);
}

TEST_F(MemoryPictureTest, APictureMadeWhereAFreedOneWasStillChangesTheScene) {
  // Between two frames the photo is cleared (its picture freed) and a new
  // picture is made, most likely in the freed memory.
  photo->setImage(ImageRef::memory(solidPicture(255, 0, 0)));
  EXPECT_EQ(at(20, 20), red);
  std::uint64_t shown = scene();
  photo->setImage(ImageRef{});
  photo->setImage(ImageRef::memory(solidPicture(0, 0, 255)));
  EXPECT_NE(scene(), shown);
  EXPECT_EQ(at(20, 20), blue);
}

TEST_F(MemoryPictureTest, AnEmptyPictureIsAnEmptyReference) {
  EXPECT_TRUE(ImageRef::memory(nullptr).empty());
  EXPECT_EQ(ImageRef::memory(nullptr), ImageRef{});
  EXPECT_EQ(Image::fromBitmap(Bitmap{}), nullptr);
}

}  // namespace
}  // namespace qzv
