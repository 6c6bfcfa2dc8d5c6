/*
 * Checks the way from picture files to drawable images. ImageDecoder turns encoded bytes into
 * premultiplied pixels, BundleImages finds a picture by its name in a folder and keeps it, and
 * PixelFile supplies pixels decoded beforehand, which BundleImages prefers while they match the
 * picture file. The fixture writes small files into a temporary folder, while the
 * BundleImagesResourcesTest cases read the program's own bundled folders and need those to be in
 * place.
 */
#include "platform/ui/image/BundleImages.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/image/PixelFile.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/SamplePictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace qzv {
namespace {

using test::Rgba;

TEST(ImageDecoderTest, DecodesPngAndJpegToPremultipliedPixels) {
  ImagePtr png = ImageDecoder::decode(test::solidPng(3, 2, Rgba{255, 0, 0, 128}));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->pixelWidth(), 3);
  EXPECT_EQ(png->pixelHeight(), 2);
  // Pixels read as 0xAARRGGBB. Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128, so both
  // the alpha and the red byte are 0x80.
  EXPECT_EQ(png->pixel(2, 1), 0x80800000u);  // half-transparent red, premultiplied

  // The second argument is the scale: 64 x 48 pixels at scale 2 measure 32 x 24. A JPEG carries no
  // alpha, so its pixels come out opaque.
  ImagePtr jpeg = ImageDecoder::decode(test::patternJpeg(64, 48), 2);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->size(), (Size{32, 24}));
  EXPECT_EQ(jpeg->pixel(0, 0) >> 24, 0xffu);
}

TEST(ImageDecoderTest, RefusesWhatIsNoDrawablePicture) {
  std::string png = test::solidPng(4, 4, Rgba{});
  // A PNG header announcing 100000 x 100000 pixels, without the pixels.
  std::string huge = png.substr(0, 33);
  // Width and height are big-endian numbers at bytes 16 and 20; 00 01 86 a0 is 0x186a0, or 100000.
  huge[16] = 0, huge[17] = 1, huge[18] = '\x86', huge[19] = '\xa0';
  huge[20] = 0, huge[21] = 1, huge[22] = '\x86', huge[23] = '\xa0';
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "<html>404 Not Found</html>"},
      {"PNG signature, nothing after", png.substr(0, 8)},
      {"PNG cut in half", png.substr(0, png.size() / 2)},
      {"JPEG marker and noise", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'x')},
      {"BMP", std::string("BM") + std::string(100, '\0')},
      {"announces 100000 x 100000", huge},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_EQ(ImageDecoder::decode(bytes), nullptr) << name;
  }
}

class BundleImagesTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  test::TempDir folder;
};

TEST_F(BundleImagesTest, PrefersTheDoubleSizeFileAndDrawsItAtHalfItsPixels) {
  write("back.png", test::solidPng(15, 20, Rgba{}));
  write("back@2x.png", test::solidPng(30, 40, Rgba{}));
  write("single.png", test::solidPng(10, 10, Rgba{}));
  BundleImages bundle(folder.path());

  // The plain name, the name without its ending and the full double-size name all lead to the same
  // file of 30 x 40 pixels, which measures 15 x 20 at scale 2.
  for (const char* name : {"back.png", "back", "back@2x.png"}) {
    ImagePtr image = bundle.image(name);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->scale(), 2) << name;
    EXPECT_EQ(image->size(), (Size{15, 20})) << name;
  }
  ImagePtr single = bundle.image("single");
  ASSERT_TRUE(single);
  EXPECT_EQ(single->scale(), 1);
  EXPECT_EQ(single->size(), (Size{10, 10}));
  // Preferring the double size works one way only: asking for a double-size file that does not
  // exist does not fall back to the single one.
  EXPECT_EQ(bundle.image("single@2x.png"), nullptr);
  EXPECT_EQ(bundle.image("back.png"), bundle.image("back.png"));  // decoded once
}

TEST_F(BundleImagesTest, APictureDecodedAheadIsThePictureAndIsKeptLikeAnother) {
  write("page@2x.png", test::solidPng(30, 40, Rgba{}));
  write("other.png", test::solidPng(6, 8, Rgba{}));
  test::TempDir outside;
  std::ofstream(outside.path() / "secret.png", std::ios::binary) << test::solidPng(2, 2, Rgba{});
  BundleImages bundle(folder.path());
  const std::string escaping = "../" + outside.path().filename().string() + "/secret.png";
  // The list holds a repeated name, a path out of the folder and a missing file, because prefetch
  // returns nothing and must take all of them without harm to later lookups.
  for (const std::string& name : {std::string("page"), std::string("page"), escaping, std::string("missing.png")})
    bundle.prefetch(name);

  ImagePtr page = bundle.image("page");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->scale(), 2);
  EXPECT_EQ(page->size(), (Size{15, 20}));
  EXPECT_EQ(bundle.image(escaping), nullptr);
  EXPECT_EQ(bundle.image("missing.png"), nullptr);

  // Neither a kept picture nor one decoded before is decoded again.
  ImagePtr other = bundle.image("other");
  ASSERT_TRUE(other);
  // With the files gone, decoding again could only fail, so getting the same pointers back below
  // proves that the kept pictures were used.
  std::filesystem::remove(folder.path() / "page@2x.png");
  std::filesystem::remove(folder.path() / "other.png");
  bundle.prefetch("page");
  bundle.prefetch("other");
  EXPECT_EQ(bundle.image("page"), page);
  EXPECT_EQ(bundle.image("other"), other);
}

TEST_F(BundleImagesTest, ANameNeverReachesOutsideTheBundle) {
  test::TempDir outside;
  std::ofstream(outside.path() / "secret.png", std::ios::binary) << test::solidPng(2, 2, Rgba{});
  std::filesystem::create_directory(folder.path() / "sub");
  write("sub/inner.png", test::solidPng(2, 2, Rgba{}));
  BundleImages bundle(folder.path());
  std::string relative = "../" + outside.path().filename().string() + "/secret.png";
  // The file outside exists, so the null for its full path is a refusal and not a failed search. A
  // name must be a plain file name: even a picture in a folder inside the bundle is refused.
  for (const std::string& name : {relative, (outside.path() / "secret.png").string(), std::string("sub/inner.png"),
                                  std::string(""), std::string("missing.png")})
    EXPECT_EQ(bundle.image(name), nullptr) << name;
}

TEST_F(BundleImagesTest, APictureWithAPixelFileMadeFromItsVeryFileIsMappedFromIt) {
  const std::string red = test::solidPng(30, 40, Rgba{255, 0, 0, 255});
  write("page@2x.png", red);
  test::TempDir pixels;
  // Blue pixels marked as made from the red file: what is shown tells which was used.
  ImagePtr blue = ImageDecoder::decode(test::solidPng(30, 40, Rgba{0, 0, 255, 255}));
  ASSERT_TRUE(blue);
  // bytesOf takes the pixels and, separately, the bytes of the picture file they are said to come
  // from; only the latter tie the pixel file to its picture.
  std::ofstream(pixels.path() / PixelFile::nameFor("page@2x.png"), std::ios::binary) << PixelFile::bytesOf(*blue, red);

  BundleImages mapping(folder.path(), pixels.path());
  ImagePtr page = mapping.image("page");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pixel(29, 39), 0xff0000ffu);
  EXPECT_EQ(page->scale(), 2);
  EXPECT_EQ(page->size(), (Size{15, 20}));
  EXPECT_EQ(BundleImages(folder.path()).image("page")->pixel(29, 39), 0xffff0000u) << "no pixel folder";

  // The pixel file still belongs to the red bytes, so it no longer fits and the green picture is
  // decoded instead.
  write("page@2x.png", test::solidPng(30, 40, Rgba{0, 255, 0, 255}));
  // A new BundleImages is needed here, since the earlier one keeps the picture it has already
  // handed out.
  ImagePtr changed = BundleImages(folder.path(), pixels.path()).image("page");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->pixel(29, 39), 0xff00ff00u) << "the picture file changed after its pixel file was made";
}

TEST(BundleImagesResourcesTest, TheBundledPlaceholdersDecode) {
  BundleImages bundle(BundleImages::defaultFolder());
  for (const char* name : {"placeholder_image.png", "defaultImg.png", "backleft2.png", "closeView.png"})
    EXPECT_TRUE(bundle.image(name)) << name;
}

TEST(BundleImagesResourcesTest, TheFirstPageIsMappedFromTheBuildsPixelFileWithTheDecodedPixels) {
  const std::filesystem::path file = BundleImages::defaultFolder() / "newHome1@2x.png";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // map gets the bytes of the picture as it is now, so a pixel file made from an earlier picture
  // gives null and fails the test below.
  ImagePtr mapped = PixelFile::map(BundleImages::defaultPixelFolder() / PixelFile::nameFor("newHome1@2x.png"), bytes, 2);
  ImagePtr decoded = ImageDecoder::decode(bytes, 2);
  ASSERT_TRUE(mapped) << "the build wrote no current pixel file";
  ASSERT_TRUE(decoded);
  // The sizes have to agree before memcmp reads that many bytes from both surfaces.
  ASSERT_EQ(mapped->byteSize(), decoded->byteSize());
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(mapped->surface()), cairo_image_surface_get_data(decoded->surface()),
                        decoded->byteSize()),
            0);
}

}  // namespace
}  // namespace qzv
