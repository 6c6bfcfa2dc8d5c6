// The group variant of the photo swap grid on a 320-point grid in a
// 320-point cell: home centres, drop targets, the row of a drop.
#include "common/PhotoSwapGrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qzv::test {
namespace {

using G = PhotoSwapGrid;

Json groupPhotos(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"group_img_id", 700 + i}, {"group_img_sort", i}, {"group_img_img", "/l/" + std::to_string(i)},
                    {"group_img_thum", "/t/" + std::to_string(i)}});
  return list;
}

// Takes the home first, whereas dropSlot wants the centre first; the order is turned round here.
std::optional<int> drop(Point home, Point centre) { return G::dropSlot(G::groupPhotos, centre, home, 320, 320); }

TEST(GroupPhotoGridTest, TilesSitAtTheirHomeCentresAndShowAtMostEightPhotos) {
  const Json tiles = G::tiles(G::groupPhotos, groupPhotos(10), 320, 320);
  // Ten photos go in, but the grid has four columns and two rows, so the last two are left out.
  ASSERT_EQ(tiles.size(), 8u);
  // Four columns of 320 / 4 = 80 points put the centres at 40, 120, 200 and 280; slots 5 to 8
  // repeat them at y 120.
  const float xs[] = {40, 120, 200, 280};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(tiles[i]["pointX"].get<float>(), xs[i % 4]) << i;
    EXPECT_FLOAT_EQ(tiles[i]["pointY"].get<float>(), i < 4 ? 40 : 120) << i;
    EXPECT_EQ(tiles[i]["img_index"], i + 1);
    EXPECT_EQ(tiles[i]["img_id"], 701 + i);
    // Whatever the names suggest, original_url is filled from group_img_thum and img_url from
    // group_img_img.
    EXPECT_EQ(tiles[i]["original_url"], "/t/" + std::to_string(i + 1));
    EXPECT_EQ(tiles[i]["img_url"], "/l/" + std::to_string(i + 1));
  }
  // With three photos the other tiles are placeholders: they have no original_url, a tap gives the
  // ANOTHER signal instead of the slot's own, and there is no change signal.
  const Json few = G::tiles(G::groupPhotos, groupPhotos(3), 320, 320);
  EXPECT_EQ(G::tapSignal(G::groupPhotos, few[2]), "PHOTO_BUTTON_THREE");
  EXPECT_EQ(G::tapSignal(G::groupPhotos, few[5]), "PHOTO_BUTTON_ANOTHER");
  EXPECT_EQ(few[5]["img_url"], "editpic");
  EXPECT_FALSE(few[5].contains("original_url"));
  EXPECT_EQ(G::changeSignal(G::groupPhotos, few[0]), "PHOTO_BUTTON_CHANGE_ONE");
  EXPECT_EQ(G::changeSignal(G::groupPhotos, few[3]), std::nullopt);
}

TEST(GroupPhotoGridTest, DropsLandOnTheNarrowedTargetsInTheRowTheyAreDroppedIn) {
  // The homes lie in different rows because the row of a drop depends on where the drag began.
  // From y 40 a tile changes row at 90, 50 points down; from y 120 it still stays at 81 and has
  // changed at 79.
  const Point first = {40, 40};    // home of slot 1
  const Point second = {120, 120};  // home of slot 6
  struct Case {
    const char* what;
    Point home;
    Point centre;
    std::optional<int> slot;
  };
  // Targets are 77.5 points apart from 38.75 on, closer together than the tile centres. A drop
  // must be less than 10 points off in x: 281.2 is 9.95 from target 4 and hits, 281.25 is exactly
  // 10 off and misses. The x of 155 is 38.75 from both its neighbours.
  const Case cases[] = {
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
  for (const Case& c : cases) {
    EXPECT_EQ(drop(c.home, c.centre), c.slot) << c.what;
  }
}

TEST(GroupPhotoGridTest, TheMemberVariantKeepsItsOwnRowRule) {
  // A second-row tile 10 points below its home: the member wall counts it
  // for the first row, the group grid for the second.
  EXPECT_EQ(G::dropSlot(G::memberPhotos, {120, 130}, {120, 120}, 320, 320), 2);
  // Slots 2 and 6 share a column, so the two results differ in the row alone.
  EXPECT_EQ(G::dropSlot(G::groupPhotos, {116.25, 130}, {120, 120}, 320, 320), 6);
}

}  // namespace
}  // namespace qzv::test
