// The photo swap grid's three variants (member wall, group and product
// photos): tiles and their signals, home centres, drop targets and the row of
// a drop on 300- and 320-point grids.
#include "common/PhotoSwapGrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

namespace qzv::test {
namespace {

using G = PhotoSwapGrid;

Json memberRecords(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"img_id", std::to_string(900 + i)}, {"img_sort", i}, {"img_url", "http://img.example/" + std::to_string(i)},
                    {"original_url", "http://img.example/o" + std::to_string(i)}});
  return list;
}

Json groupRecords(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"group_img_id", 700 + i}, {"group_img_sort", i}, {"group_img_img", "/l/" + std::to_string(i)},
                    {"group_img_thum", "/t/" + std::to_string(i)}});
  return list;
}

struct DropCase {
  const char* what;
  Point home;
  Point centre;
  std::optional<int> slot;
};

void expectDrops(const G::Variant& variant, std::span<const DropCase> cases) {
  for (const DropCase& c : cases) EXPECT_EQ(G::dropSlot(variant, c.centre, c.home, 320, 320), c.slot) << c.what;
}

TEST(PhotoSwapGridTest, MemberDropsFollowTheRowTestAndTheColumnTolerance) {
  const Point top = {120, 40};     // home of slot 2
  const Point second = {120, 120};  // home of slot 6
  const DropCase cases[] = {
      {"photo 2 ending at (205, 30)", top, {205, 30}, 3},
      {"a top tile at y 89 stays in the top row", top, {40, 89}, 1},
      {"a top tile at y 90 selects the second row", top, {40, 90}, 5},
      {"a second-row tile at y 150 selects the top row", second, {280, 150}, 4},
      {"a second-row tile at y 170 selects the second row", second, {280, 170}, 8},
      {"10.0 off every centre hits nothing", top, {130, 40}, std::nullopt},
      {"just inside the tolerance", top, {129.9, 40}, 2},
      {"its own slot", top, {120, 40}, 2},
  };
  expectDrops(G::memberPhotos, cases);
}

TEST(PhotoSwapGridTest, GroupDropsLandOnTheNarrowedTargetsInTheRowTheyAreDroppedIn) {
  const Point first = {40, 40};    // home of slot 1
  const Point second = {120, 120};  // home of slot 6
  const DropCase cases[] = {
      {"target 1 at 38.75", first, {38.75, 40}, 1},
      {"target 2 at 116.25", first, {116.25, 40}, 2},
      {"target 3 at 193.75", first, {193.75, 40}, 3},
      {"target 4 at 271.25", first, {271.25, 40}, 4},
      {"10 points right of target 4 misses", first, {281.25, 40}, std::nullopt},
      {"10 points left of target 1 misses", first, {28.75, 40}, std::nullopt},
      {"just inside the tolerance", first, {281.2, 40}, 4},
      {"the home centre of slot 3 is 6.25 off its target", first, {200, 40}, 3},
      {"halfway between two columns", first, {155, 40}, std::nullopt},
      {"a first-row tile at y 89 stays in the first row", first, {116.25, 89}, 2},
      {"a first-row tile at y 90 drops in the second row", first, {116.25, 90}, 6},
      {"a second-row tile at y 79 drops in the first row", second, {271.25, 79}, 4},
      {"a second-row tile at y 81 stays in the second row", second, {271.25, 81}, 8},
      {"a second-row tile on its own row", second, {38.75, 120}, 5},
      {"a second-row tile high up", second, {193.75, 10}, 3},
  };
  expectDrops(G::groupPhotos, cases);
}

TEST(PhotoSwapGridTest, TheMemberVariantKeepsItsOwnRowRule) {
  // A second-row tile 10 points below its home: the member wall counts it
  // for the first row, the group grid for the second.
  EXPECT_EQ(G::dropSlot(G::memberPhotos, {120, 130}, {120, 120}, 320, 320), 2);
  EXPECT_EQ(G::dropSlot(G::groupPhotos, {116.25, 130}, {120, 120}, 320, 320), 6);
}

TEST(PhotoSwapGridTest, TilesCopyTheFirstEightPhotosAndLeaveTheRestEmpty) {
  const Json tiles = G::tiles(G::memberPhotos, memberRecords(9), 320, 320);
  ASSERT_EQ(tiles.size(), 8u);
  EXPECT_EQ(tiles[1]["img_index"], 2);
  EXPECT_EQ(tiles[1]["img_id"], "902");
  EXPECT_EQ(tiles[7]["img_index"], 8);
  EXPECT_FLOAT_EQ(tiles[6]["pointX"].get<float>(), 200);
  EXPECT_FLOAT_EQ(tiles[6]["pointY"].get<float>(), 120);

  const Json few = G::tiles(G::memberPhotos, memberRecords(3), 320, 320);
  EXPECT_EQ(G::tapSignal(G::memberPhotos, few[2]), "PHOTO_BUTTON_THREE");
  EXPECT_EQ(G::tapSignal(G::memberPhotos, few[3]), "PHOTO_BUTTON_ANOTHER");
  EXPECT_EQ(G::tapSignal(G::memberPhotos, few[5]), "PHOTO_BUTTON_ANOTHER");
  EXPECT_EQ(few[5]["img_url"], "editpic");
  EXPECT_FALSE(few[5].contains("img_id"));
  EXPECT_EQ(G::changeSignal(G::memberPhotos, few[1]), "PHOTO_BUTTON_CHANGE_TWO");
  EXPECT_EQ(G::changeSignal(G::memberPhotos, few[4]), std::nullopt);

  // A record without a key gives a tile without it, keeping its slot.
  const Json bare = G::tiles(G::memberPhotos, Json::array({Json{{"img_id", 7}}}), 320, 320);
  EXPECT_FALSE(bare[0].contains("img_url"));
  EXPECT_EQ(G::tapSignal(G::memberPhotos, bare[0]), "PHOTO_BUTTON_ONE");
}

TEST(PhotoSwapGridTest, TilesSitAtTheirHomeCentresAndShowAtMostEightPhotos) {
  const Json tiles = G::tiles(G::groupPhotos, groupRecords(10), 320, 320);
  ASSERT_EQ(tiles.size(), 8u);
  const float xs[] = {40, 120, 200, 280};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(tiles[i]["pointX"].get<float>(), xs[i % 4]) << i;
    EXPECT_FLOAT_EQ(tiles[i]["pointY"].get<float>(), i < 4 ? 40 : 120) << i;
    EXPECT_EQ(tiles[i]["img_index"], i + 1);
    EXPECT_EQ(tiles[i]["img_id"], 701 + i);
    EXPECT_EQ(tiles[i]["original_url"], "/t/" + std::to_string(i + 1));
    EXPECT_EQ(tiles[i]["img_url"], "/l/" + std::to_string(i + 1));
  }
  const Json few = G::tiles(G::groupPhotos, groupRecords(3), 320, 320);
  EXPECT_EQ(G::tapSignal(G::groupPhotos, few[2]), "PHOTO_BUTTON_THREE");
  EXPECT_EQ(G::tapSignal(G::groupPhotos, few[5]), "PHOTO_BUTTON_ANOTHER");
  EXPECT_EQ(few[5]["img_url"], "editpic");
  EXPECT_FALSE(few[5].contains("original_url"));
  EXPECT_EQ(G::changeSignal(G::groupPhotos, few[0]), "PHOTO_BUTTON_CHANGE_ONE");
  EXPECT_EQ(G::changeSignal(G::groupPhotos, few[3]), std::nullopt);
}

TEST(PhotoSwapGridTest, TheThreeVariantsDifferOnlyInTheirParameters) {
  const Json group = Json::array({Json{{"group_img_id", 41}, {"group_img_sort", 1}, {"group_img_img", "g.png"},
                                       {"group_img_thum", "gt.png"}}});
  const Json groupTiles = G::tiles(G::groupPhotos, group, 300, 300);
  EXPECT_EQ(groupTiles.size(), 8u);
  EXPECT_EQ(groupTiles[0]["img_id"], 41);
  EXPECT_EQ(groupTiles[0]["img_url"], "g.png");
  EXPECT_EQ(groupTiles[0]["original_url"], "gt.png");
  EXPECT_EQ(G::tapSignal(G::groupPhotos, groupTiles[0]), "PHOTO_BUTTON_ONE");
  // Group targets lie on the widths less 10 (column 2 at 108.75, not 112.5).
  EXPECT_EQ(G::dropSlot(G::groupPhotos, {100, 40}, {112.5, 40}, 300, 300), 2);
  EXPECT_EQ(G::dropSlot(G::memberPhotos, {100, 40}, {112.5, 40}, 300, 300), std::nullopt);

  const Json product = Json::array({Json{{"thum_img", "p1.png"}}, Json{{"thum_img", "p2.png"}}});
  const Json productTiles = G::tiles(G::productPhotos, product, 320, 320);
  ASSERT_EQ(productTiles.size(), 4u);
  EXPECT_EQ(productTiles[1]["img_sort"], 2);
  EXPECT_EQ(productTiles[1]["img_url"], "p2.png");
  EXPECT_FALSE(productTiles[1].contains("img_index"));
  EXPECT_FLOAT_EQ(productTiles[1]["pointX"].get<float>(), 40 + 310.0f / 4);
  EXPECT_FLOAT_EQ(productTiles[3]["pointY"].get<float>(), 40);
  EXPECT_EQ(G::tapSignal(G::productPhotos, productTiles[1]), "PRODUCT_BUTTON_TWO");
  EXPECT_EQ(G::tapSignal(G::productPhotos, productTiles[2]), "PRODUCT_BUTTON_ANOTHER");
  EXPECT_EQ(G::changeSignal(G::productPhotos, productTiles[0]), "PRODUCT_BUTTON_CHANGE_ONE");

  EXPECT_TRUE(G::memberPhotos.reloadsEmptyList);
  EXPECT_FALSE(G::groupPhotos.reloadsEmptyList);
  EXPECT_FALSE(G::productPhotos.reloadsEmptyList);
}

}  // namespace
}  // namespace qzv::test
