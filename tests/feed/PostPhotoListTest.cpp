// The picture list of a post row: at most its limit of pictures, placeholders
// without a cell when the first picture has no height, one picture as a
// single cell at its shown size, several as grid cells.
#include "feed/PostPhotoList.h"

#include "feed/FeedRowHeight.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Every picture gets the same height; 0 makes pictures without a usable size.
Json pictures(int count, int height) {
  Json all = Json::array();
  for (int i = 0; i < count; ++i) all.push_back({{"dy_img", "p" + std::to_string(i)}, {"img_width", 300}, {"img_height", height}});
  return all;
}

class PostPhotoListTest : public ::testing::Test {
 protected:
  // Twelve old items are more than any case below shows, so fill must both replace the items it
  // reuses and drop the rest. A stale class or a wrong total would give a leftover away.
  PostPhotoListTest() {
    list->setFrame(Rect{0, 0, 240, 300});
    list->setLineCount(3);
    // What the row's previous post left.
    for (std::size_t i = 0; i < 12; ++i) list->setItem(i, {"OldCell", Json(i), {1, 1}, ListRule::acrossLines, {}});
  }
  ScreenHarness screen;
  std::shared_ptr<ListView> list = View::make<ListView>(screen.app());
  const PostPhotoList::Cells cells{"SingleCell", "GridCell", 70};
};

TEST_F(PostPhotoListTest, SeveralPicturesAreGridCellsUpToTheLimit) {
  struct Case {
    int count;
    std::size_t limit;
    std::size_t shown;
  };
  // The number shown is the smaller of count and limit: 12 pictures with limit 9 give 9 cells, and
  // 2 give 2.
  for (const Case c : {Case{2, 9, 2}, Case{9, 9, 9}, Case{12, 9, 9}, Case{5, 3, 3}}) {
    SCOPED_TRACE(std::to_string(c.count) + " pictures, limit " + std::to_string(c.limit));
    const Json images = pictures(c.count, 300);
    PostPhotoList::fill(*list, images, c.limit, cells);
    ASSERT_EQ(list->total(), c.shown);
    for (std::size_t i = 0; i < c.shown; ++i) {
      EXPECT_EQ(list->item(i).cellClass, CellClassName("GridCell")) << i;
      EXPECT_EQ(list->item(i).data, (Json{{"isOne", "0"}, {"img", images[i]}})) << i;
      // A grid cell is one line breadth wide and takes its height of 70 from cells, whatever the
      // picture's own size.
      EXPECT_EQ(list->item(i).size, (Size{list->lineBreadth(), 70})) << i;
    }
  }
}

TEST_F(PostPhotoListTest, APictureWithoutHeightGivesPlaceholdersAndOnePictureASingleCell) {
  // The limit holds for placeholders too: 12 pictures give 9 items, as wide as the list and 0
  // high, with no cell class.
  PostPhotoList::fill(*list, pictures(12, 0), 9, cells);
  ASSERT_EQ(list->total(), 9u) << "placeholders up to the limit";
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_TRUE(list->item(i).cellClass.empty()) << i;
    EXPECT_EQ(list->item(i).size, (Size{240, 0})) << i;
  }

  const Json one = pictures(1, 200);
  PostPhotoList::fill(*list, one, 9, cells);
  ASSERT_EQ(list->total(), 1u);
  EXPECT_EQ(list->item(0).cellClass, CellClassName("SingleCell"));
  EXPECT_EQ(list->item(0).data, (Json{{"isOne", "1"}, {"img", one[0]}}));
  // A single picture is sized from its own 300 × 200, not from the grid height.
  EXPECT_EQ(list->item(0).size, FeedRowHeight::singlePicture(300, 200));

  // An empty array and null both clear the list, including the single cell left by the fill
  // before.
  for (const Json& none : {Json::array(), Json()}) {
    PostPhotoList::fill(*list, none, 9, cells);
    EXPECT_EQ(list->total(), 0u) << none.dump();
  }
  PostPhotoList::fill(*list, pictures(4, 300), 0, cells);
  EXPECT_EQ(list->total(), 0u) << "a limit of 0 shows nothing";
}

}  // namespace
}  // namespace qzv::test
