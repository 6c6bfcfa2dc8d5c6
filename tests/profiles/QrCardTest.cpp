/*
 * Checks the member's QR card from the text it encodes to the page that shows it. Writing a card
 * encodes the member's text, scales the code up without blending and recolours it on a clear
 * ground, and the file goes to one path of the app. The card page shows what is at that path, so
 * the tests remove or write the file before they open it.
 */
#include "platform/device/ImageFile.h"
#include "platform/device/QrCodeReader.h"
#include "profiles/MemberQrCard.h"
#include "profiles/UserQRBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace qzv::test {
namespace {

class QrCardTest : public MemberScreens {};

TEST_F(QrCardTest, TheCardOfMember10086ReadsBackAndIsCardColourOnClear) {
  ASSERT_TRUE(MemberQrCard::write(app(), "10086"));
  const auto file = MemberQrCard::path(app());
  auto texts = QrCodeReader::readFile(file);
  ASSERT_TRUE(texts) << texts.error();
  EXPECT_EQ(texts.value(), std::vector<std::string>{"qzv10086"});
  auto card = ImageFile::read(file);
  ASSERT_TRUE(card);
  EXPECT_EQ(std::max(card.value().width(), card.value().height()), 250);
  // Gathers the distinct colours of the opaque pixels. A blended edge would add a second colour or
  // a partial alpha, and either fails the test.
  std::set<std::vector<int>> colours;
  for (int y = 0; y < card.value().height(); ++y)
    for (int x = 0; x < card.value().width(); ++x) {
      const std::uint8_t* p = card.value().pixel(x, y);
      if (p[3] == 255) colours.insert({p[0], p[1], p[2]});
      EXPECT_TRUE(p[3] == 0 || p[3] == 255) << x << "," << y;
    }
  EXPECT_EQ(colours, (std::set<std::vector<int>>{{60, 74, 89}}));
}

TEST_F(QrCardTest, TheThresholdAndTheScaleKeepTheModulesExact) {
  // The pixels differ by 1 in blue. With 152 the first still counts as dark and takes the card
  // colour; 153 in all three channels turns clear.
  Bitmap pair(2, 1, 3, {153, 153, 152, 153, 153, 153});
  Bitmap recoloured = MemberQrCard::imageBlackToTransparent(pair, 60, 74, 89);
  EXPECT_EQ(std::vector<int>(recoloured.pixel(0, 0), recoloured.pixel(0, 0) + 4), (std::vector<int>{60, 74, 89, 255}));
  EXPECT_EQ(recoloured.pixel(1, 0)[3], 0);

  // A 10 x 5 pattern of black and white: scaled by 25 to 250 x 125, no grey in between.
  std::vector<std::uint8_t> grey(50);
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = (i % 3 == 0) ? 0 : 255;
  Bitmap code(10, 5, 1, grey);
  Bitmap scaled = MemberQrCard::createNonInterpolatedImage(code, 250);
  EXPECT_EQ(scaled.width(), 250);
  EXPECT_EQ(scaled.height(), 125);
  for (int y = 0; y < scaled.height(); ++y)
    for (int x = 0; x < scaled.width(); ++x) {
      // Each module becomes a block of 25 x 25: x 0 to 24 come from column 0, x 25 from column 1.
      ASSERT_EQ(*scaled.pixel(x, y), *code.pixel(x / 25, y / 25)) << x << "," << y;
    }
  EXPECT_EQ(MemberQrCard::cardText("10086"), "qzv10086");
}

TEST_F(QrCardTest, TheCardPageShowsTheFileThereIsAndNothingWithout) {
  std::filesystem::remove(MemberQrCard::path(app()));
  open<UserQRBoard_iPhone>();
  EXPECT_FALSE(shown("#userQR"));
  EXPECT_EQ(screen.top()->navigationItem().title(), "二维码");
  ASSERT_TRUE(MemberQrCard::write(app(), "10001"));
  // The file was written after the first page opened, so a new page is pushed to look for it.
  screen.stack().push(Board::make<UserQRBoard_iPhone>(app()), false);
  settle();
  EXPECT_TRUE(shown("#userQR"));
}

}  // namespace
}  // namespace qzv::test
