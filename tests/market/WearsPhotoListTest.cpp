// The publishing editor's photo list: replacing keeps the position and the
// file, deleting moves the others up, file numbers are never reused, a swap
// with an empty slot is refused, and the uploads keep the photo order.
#include "market/WearsPhotoList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qzv::test {
namespace {

const std::filesystem::path folder = "/caches/wearsEditor";

// The path expected for file number `n`; 2 gives /caches/wearsEditor/wearsTopPhoto2.png.
std::string fileName(int n) { return (folder / ("wearsTopPhoto" + std::to_string(n) + ".png")).string(); }

// Adds `images` as new photos.
WearsPhotoList listOf(std::vector<std::string> images) {
  WearsPhotoList list;
  // Positions start at 1, and 0 asks for a new photo at the end. The file is passed in by the
  // caller, who gets it from the list first.
  for (std::string& image : images) list.place(0, list.fileFor(0, folder), std::move(image));
  return list;
}

std::vector<std::string> column(const WearsPhotoList& list, const char* key) {
  std::vector<std::string> values;
  for (const Json& photo : list.photos()) values.push_back(textAt(photo, key));
  return values;
}

TEST(WearsPhotoListTest, ReplacingKeepsThePlaceAndTheFile) {
  WearsPhotoList list = listOf({"A", "B", "C"});
  // An occupied position gives back its present file, not a new number.
  const auto file = list.fileFor(2, folder);
  EXPECT_EQ(file, fileName(2));
  list.place(2, file, "B2");
  EXPECT_EQ(column(list, "img"), (std::vector<std::string>{"A", "B2", "C"}));
  EXPECT_EQ(column(list, "thum_img"), (std::vector<std::string>{fileName(1), fileName(2), fileName(3)}));
  // The replacement used no new number.
  EXPECT_EQ(list.fileFor(0, folder), fileName(4));
}

TEST(WearsPhotoListTest, DeletingMovesTheOthersUpAndNumbersNeverComeBack) {
  WearsPhotoList list = listOf({"A", "B", "C"});
  list.remove(1);
  EXPECT_EQ(column(list, "img"), (std::vector<std::string>{"B", "C"}));
  // After the first removal B and C still own files 2 and 3. D takes 4 although number 1 is free,
  // so a new photo can't share a path with a deleted one.
  list.place(0, list.fileFor(0, folder), "D");
  EXPECT_EQ(column(list, "thum_img"), (std::vector<std::string>{fileName(2), fileName(3), fileName(4)}));
  list.remove(3);
  list.remove(1);
  list.remove(1);
  EXPECT_TRUE(list.empty());
  // Even an emptied list counts on from 4.
  EXPECT_EQ(list.fileFor(0, folder), fileName(5));
}

TEST(WearsPhotoListTest, AFifthPhotoIsNotAdded) {
  // The list holds four photos at most; placing E is ignored without disturbing the others.
  WearsPhotoList list = listOf({"A", "B", "C", "D", "E"});
  EXPECT_EQ(list.count(), 4u);
  EXPECT_EQ(column(list, "img").back(), "D");
}

TEST(WearsPhotoListTest, SwapsOnlyWithASlotHoldingAPhoto) {
  struct Case {
    int dragged, slot;
    bool swapped;
    std::vector<std::string> after;
  };
  // Both numbers are positions from 1. Dragging 1 onto 3 exchanges A and C and leaves B alone. A
  // photo's own slot counts as swapped with nothing changed, while slot 4 of three photos and slot
  // 0 are refused.
  for (const Case& c : {Case{1, 3, true, {"C", "B", "A"}}, Case{3, 2, true, {"A", "C", "B"}},
                        Case{2, 2, true, {"A", "B", "C"}}, Case{3, 4, false, {"A", "B", "C"}},
                        Case{1, 0, false, {"A", "B", "C"}}}) {
    SCOPED_TRACE(std::to_string(c.dragged) + " on " + std::to_string(c.slot));
    WearsPhotoList list = listOf({"A", "B", "C"});
    EXPECT_EQ(list.swap(c.dragged, c.slot), c.swapped);
    EXPECT_EQ(column(list, "img"), c.after);
  }
}

TEST(WearsPhotoListTest, UploadsFollowThePhotoOrderAndIdsReadAsNumbersOrZero) {
  WearsPhotoList list = listOf({"A", "B"});
  // Swapped first, so that the uploads show the current order and not the order of adding. They
  // carry the image data without the file path.
  list.swap(1, 2);
  EXPECT_EQ(list.uploads(), (Json{{"imgs", {{{"img", "B"}}, {{"img", "A"}}}}}));

  WearsPhotoList server;
  server.replaceAll(Json::array({{{"img_id", "31"}, {"thum_img", "http://x/1"}}, {{"thum_img", "http://x/2"}}}));
  // An id keeps the type the server sent, here text. A row without an id and a position past the
  // end both read as the number 0.
  EXPECT_EQ(server.imgId(1), Json("31"));
  EXPECT_EQ(server.imgId(2), Json(0));
  EXPECT_EQ(server.imgId(3), Json(0));
  // A null list replaces the photos with none.
  server.replaceAll(Json());
  EXPECT_TRUE(server.empty());
}

}  // namespace
}  // namespace qzv::test
