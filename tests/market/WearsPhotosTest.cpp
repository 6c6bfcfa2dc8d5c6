// The editor's photos: kept on the device while publishing (files, order,
// the swap geometry of the row), sent at once while editing (the picture
// calls, the server's list afterwards, and the list kept when a call does
// not go through).
#include "common/Base64.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsModel.h"
#include "market/WearsTopCell_iPhone.h"
#include "market/WearsTopPhotoCell_iPhone.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/ui/list/ListView.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/image/ImageCache.h"
#include "tests/market/WearsScreens.h"

#include <algorithm>
#include <fstream>

namespace qzv::test {
namespace {

using Images = std::vector<std::string>;
// The image name carried as "img_url" by a tile without a photo.
const std::string empty = "editpic";

class WearsPhotosTest : public WearsScreens {
 protected:
  // Publishing with photos of widths 20, 30, 40 ... (one per count).
  std::shared_ptr<WearsAddBoard_iPhone> publishWith(int count) {
    auto editor = openPublish();
    // With i photos present, tile i is the first empty one, so each pick adds. The differing
    // widths let a test tell the pictures apart after they have been moved or replaced.
    for (int i = 0; i < count; ++i) pickForTile(i, picture(20 + 10 * i, 20 + 10 * i, 50));
    return editor;
  }
  // Lets the PNG copies written in the background land.
  void landCopies() {
    // The queue is drained before settling, so that whatever the finished writes pass back to the
    // screen is handled too.
    app().shared<BackgroundQueue>().drain();
    settle();
  }
  // The width of the picture in a photo's file, once the copies landed.
  int widthOf(const Json& photo) {
    // Reading a file width forces the pending copies out. A check of the state before a copy lands
    // has to come before any call of this.
    landCopies();
    auto bitmap = ImageFile::read(textAt(photo, "thum_img"));
    return bitmap ? bitmap.value().width() : -1;
  }
  // The width of the picture tile `index` shows, -1 for none.
  int shownWidth(int index) {
    // Walks from the top board through the photo row in cell 0 to the tile's button; a missing
    // link anywhere gives -1 instead of a crash.
    auto* editor = dynamic_cast<WearsAddBoard_iPhone*>(screen.top());
    auto* list = editor ? dynamic_cast<ListView*>(editor->query("#editInfo").view()) : nullptr;
    auto* row = list ? dynamic_cast<WearsTopPhotoCell_iPhone*>(list->cellAt(0)) : nullptr;
    TemplateCell* tile = row && row->grid() ? row->grid()->cellAt(static_cast<std::size_t>(index)) : nullptr;
    View* button = tile ? tile->query("#photoButton").view() : nullptr;
    const ImagePtr& shown = button ? button->image().picture : nullptr;
    return shown ? shown->pixelWidth() : -1;
  }
  static std::string fileOf(const Json& photo) {
    return std::filesystem::path(textAt(photo, "thum_img")).filename().string();
  }
  std::vector<std::string> files(const WearsAddBoard_iPhone& editor) {
    std::vector<std::string> names;
    for (const Json& photo : editor.photos()) names.push_back(fileOf(photo));
    return names;
  }
};

TEST_F(WearsPhotosTest, ReplacingAPhotoKeepsItsPlaceAndFileWhichHoldsTheNewPicture) {
  auto editor = publishWith(3);
  EXPECT_EQ(files(*editor), (Images{"wearsTopPhoto1.png", "wearsTopPhoto2.png", "wearsTopPhoto3.png"}));
  tapTile(1);
  // A tile with a photo offers deletion between the picture sources and cancel.
  EXPECT_EQ(screen.sheetChoices(), (Images{"拍照", "从相册选择", "删除", "取消"}));
  devices.photos.nextPick = FakePhotoLibrary::picture(picture(60, 60, 10));
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  settle();
  EXPECT_EQ(files(*editor), (Images{"wearsTopPhoto1.png", "wearsTopPhoto2.png", "wearsTopPhoto3.png"}));
  // The path is unchanged, so only the width shows that the content is new: 60 in the second file,
  // while the first still holds its 20.
  EXPECT_EQ(widthOf(editor->photos()[1]), 60);
  EXPECT_EQ(widthOf(editor->photos()[0]), 20);
  EXPECT_EQ(tileImages()[1], textAt(editor->photos()[1], "thum_img"));
  EXPECT_TRUE(devices.photos.picks.back().allowsEditing);
}

TEST_F(WearsPhotosTest, APickedPhotoShowsOnItsTileBeforeItsCopyIsWritten) {
  auto editor = publishWith(2);
  // Writes the first two copies, so that the second file really holds the old 30 wide picture when
  // the new one is picked.
  landCopies();
  pickForTile(1, picture(70, 70, 200));
  // The file still holds the photo it replaces until the copy lands; the tile
  // shows the new one already.
  EXPECT_EQ(shownWidth(1), 70);
  EXPECT_EQ(shownWidth(0), 20);
  EXPECT_EQ(widthOf(editor->photos()[1]), 70);
  EXPECT_EQ(shownWidth(1), 70);
}

TEST_F(WearsPhotosTest, TheUploadOfAPickedPhotoIsTheJpegOfThePickedPicture) {
  auto editor = publishWith(1);
  pickForTile(1, picture(48, 48, 120));
  // Photo 0 comes from publishWith, 20 wide with shade 50; photo 1 was added here, 48 wide with
  // shade 120.
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    // "img" holds the upload as base64 JPEG, apart from the PNG file that "thum_img" names.
    const Bytes jpeg = dataWithBase64EncodedString(textAt(editor->photos()[n], "img"));
    const std::string bytes(jpeg.begin(), jpeg.end());
    EXPECT_EQ(ImageFile::formatOf(bytes), PictureFormat::jpeg);
    auto decoded = ImageFile::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value().width(), n == 0 ? 20 : 48);
    // JPEG is lossy, so the shade may be off by up to 2.
    EXPECT_NEAR(decoded.value().pixel(0, 0)[0], n == 0 ? 50 : 120, 2);
  }
}

TEST_F(WearsPhotosTest, DeletingMovesTheOthersUpAndANewPhotoGetsANewFile) {
  auto editor = publishWith(3);
  tapTile(0);
  ASSERT_TRUE(screen.chooseSheet("删除"));
  settle();
  // The files stay with their photos when these move up: the first tile now uses number 2.
  EXPECT_EQ(files(*editor), (Images{"wearsTopPhoto2.png", "wearsTopPhoto3.png"}));
  EXPECT_EQ(tileImages()[2], empty);
  pickForTile(2, picture(10, 10, 1));
  // The new photo takes number 4 and not the freed 1.
  EXPECT_EQ(files(*editor), (Images{"wearsTopPhoto2.png", "wearsTopPhoto3.png", "wearsTopPhoto4.png"}));
  // Deleting tile 0 each time is enough, since the next photo moves up into it.
  for (int i = 0; i < 3; ++i) {
    tapTile(0);
    ASSERT_TRUE(screen.chooseSheet("删除"));
    settle();
  }
  EXPECT_TRUE(editor->photos().empty());
  EXPECT_EQ(tileImages(), (Images{empty, empty, empty, empty}));
}

TEST_F(WearsPhotosTest, FourPhotosLeaveNoEmptyTileAndAnEmptyTileOffersNoDelete) {
  auto editor = publishWith(3);
  tapTile(3);
  EXPECT_EQ(screen.sheetChoices(), (Images{"拍照", "从相册选择", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("取消"));
  // The camera is no longer among the sources, so the last sheet lacks 拍照. The pick from the album
  // is unaffected.
  devices.photos.available = {MediaSource::photoLibrary, MediaSource::savedPhotosAlbum};
  pickForTile(3, picture(10, 10, 1));
  EXPECT_EQ(editor->photos().size(), 4u);
  const Images tiles = tileImages();
  // At the limit of four photos each tile holds one and none is left for adding.
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), empty), 0);
  tapTile(3);
  EXPECT_EQ(screen.sheetChoices(), (Images{"从相册选择", "删除", "取消"}));
}

TEST_F(WearsPhotosTest, APickWithoutACroppedPictureAddsNothingAndLeavesNoTip) {
  auto editor = openPublish();
  PickResult uncropped = FakePhotoLibrary::picture(picture(30, 30, 9));
  // An empty bitmap stands for a pick that came back without its edited picture. The editor takes
  // only the edited one and doesn't fall back on the original.
  uncropped.items.front().editedImage = Bitmap();
  devices.photos.nextPick = uncropped;
  tapTile(0);
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  settle();
  EXPECT_TRUE(editor->photos().empty());
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(WearsPhotosTest, ADropSwapsWithTheSlotItLandsOnWhenThatSlotHoldsAPhoto) {
  // Photo 2 of two; the row is as wide as the screen: targets 38.75 + 77.5 c.
  struct Case {
    const char* what;
    int tile;
    Point moveBy;
    std::optional<long long> slot;
    Images order;
    const char* tip;
  };
  // Columns are 77.5 points apart. Measured from the first case's -1.25, the -69.75 move ends 9
  // points short of column 1 and still counts, while 37.5 ends 38.75 past column 2, halfway to the
  // next, and hits no slot. Moving 50 down reaches the second line of four, so column 2 becomes
  // slot 4 + 2 = 6; 30 down stays on the first line.
  const Case cases[] = {
      {"its own slot", 1, {-1.25, 0}, 2, {"2", "1"}, ""},
      {"within 10 points of the first column", 1, {-69.75, 30}, 1, {"1", "2"}, ""},
      {"the next column, empty", 1, {76.25, 0}, 3, {"2", "1"}, "不能交换！"},
      {"50 points down", 1, {-1.25, 50}, 6, {"2", "1"}, "不能交换！"},
      {"between two columns", 1, {37.5, 0}, std::nullopt, {"2", "1"}, ""},
      {"an empty tile on slot 1", 3, {-232.5, 0}, 1, {"2", "1"}, ""},
  };
  auto editor = publishWith(2);
  tapTile(0);
  ASSERT_TRUE(screen.chooseSheet("取消"));
  // Photo 1 and 2 swapped first, so that each case shows whether it swaps.
  dropTile(0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets the tip of the case before run out; otherwise the check for no tip would see it.
    screen.advance(2);
    auto* row = dynamic_cast<ListView*>(editor->query("#editInfo").view())->cellAt(0);
    auto* grid = dynamic_cast<WearsTopPhotoCell_iPhone*>(row)->grid();
    auto* tile = dynamic_cast<WearsTopCell_iPhone*>(grid->cellAt(static_cast<std::size_t>(c.tile)));
    ASSERT_NE(tile, nullptr);
    // The first call is the drag under way, the second the release at the same offset, which ends
    // the drag and decides on the swap.
    tile->dragged(c.moveBy, false);
    tile->dragged(c.moveBy, true);
    settle();
    // The slot is recorded even when it holds no photo or the dragged tile is empty; only a drop
    // between slots leaves no number.
    EXPECT_EQ(settings().integer("changePohotoIndex"), c.slot);
    Images order;
    // "wearsTopPhoto" has 13 characters, so the next one is the file number: "wearsTopPhoto2.png"
    // gives "2". This holds for numbers of one digit.
    for (const Json& photo : editor->photos()) order.push_back(fileOf(photo).substr(13, 1));
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(screen.isMessageTipShown() ? tip() : "", c.tip);
    // Puts the order back to 2, 1 after a case that swapped, since the cases share one editor.
    if (c.order == Images{"1", "2"}) dropTile(0, 2);
    // Every tile is back in its place.
    for (std::size_t i = 0; i < grid->total(); ++i) {
      // A tile may have no cell at the moment; the others must sit on their grid frame again,
      // whether or not the drop swapped.
      if (TemplateCell* each = grid->cellAt(i)) {
        EXPECT_EQ(each->frame(), grid->itemFrame(i)) << i;
      }
    }
  }
}

TEST_F(WearsPhotosTest, AnEditorEmptiesOnlyItsOwnPhotoFolder) {
  auto earlier = publishWith(1);
  landCopies();
  const std::filesystem::path earlierPhoto = textAt(earlier->photos()[0], "thum_img");
  ASSERT_TRUE(std::filesystem::exists(earlierPhoto));
  // A file in the image cache's folder under the same caches directory, to show that the clearing
  // stops at the editor's own folder.
  const auto cached = app().cachesDir() / std::string(ImageCache::folderName) / "kept.png";
  std::filesystem::create_directories(cached.parent_path());
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next editor opens.
  std::ofstream(cached) << "png";
  // Opening a second editor is what clears the folder, even though the earlier one is still on the
  // stack.
  openPublish();
  landCopies();
  EXPECT_FALSE(std::filesystem::exists(earlierPhoto));
  EXPECT_TRUE(std::filesystem::exists(cached));
}

// The same photo steps on an editor of an existing product, where changes go to the server instead
// of staying on the device.
class WearsEditPhotosTest : public WearsPhotosTest {
 protected:
  std::shared_ptr<WearsAddBoard_iPhone> editWith(int count) {
    auto editor = openEdit(ownProduct(), serverPhotos(count));
    // Forgets the requests made up to the opening, so that the counts in a test cover only its own
    // steps.
    server.clearRequests();
    return editor;
  }
  std::vector<std::string> ids(const WearsAddBoard_iPhone& editor) {
    std::vector<std::string> values;
    for (const Json& photo : editor.photos()) values.push_back(textAt(photo, "img_id"));
    return values;
  }
  std::vector<std::string> sentKeys(std::string_view method) {
    auto requests = server.requestsFor(method);
    if (requests.empty()) return {};
    auto keys = requests.back().keys();
    // Skips the seven keys that come ahead of the call's own fields. The request must have at
    // least seven, or the range would start past its end.
    return std::vector<std::string>(keys.begin() + 7, keys.end());
  }
};

TEST_F(WearsEditPhotosTest, EachChangeGoesAtOnceAndTheServersListFollows) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* method;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  // An occupied tile replaces and names the photo's id, an empty one adds and sends no id. In a
  // swap "nimgId" is the photo on the target slot and "oimgId" the dragged one.
  const Case cases[] = {
      {"replace photo 2", [&] { pickForTile(1, picture(30, 30, 3)); }, "qzv.product.img.edit",
       {{"pid", "601"}, {"imgid", "42"}}},
      {"add a photo", [&] { pickForTile(2, picture(30, 30, 3)); }, "qzv.product.img.add", {{"pid", "601"}}},
      {"delete photo 1",
       [&] {
         tapTile(0);
         ASSERT_TRUE(screen.chooseSheet("删除"));
       },
       "qzv.product.img.del", {{"pid", "601"}, {"imgid", "41"}}},
      {"swap photo 1 onto 2", [&] { dropTile(0, 2); }, "qzv.product.img.change",
       {{"pid", "601"}, {"nimgId", "42"}, {"oimgId", "41"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto editor = editWith(2);
    // Ids 53 and 51 in that order can't come from any local change to 41 and 42, so seeing them
    // proves that the editor took over the server's answer.
    server.answerJson("qzv.product.img.get",
                      envelope("Success", {{"productImgArray", Json::array({serverPhotos(3, 51)[2], serverPhotos(1, 51)[0]})}}));
    // Set to true first, so that false afterwards shows the change itself marked the loaded
    // products as stale.
    app().shared<WearsModel>().setLoaded(true);
    c.act();
    settle();
    for (const auto& [key, value] : c.fields) {
      EXPECT_EQ(lastField(c.method, key), value) << key;
    }
    EXPECT_EQ(sent("qzv.product.img.get"), 1u);
    EXPECT_EQ(lastField("qzv.product.img.get", "pid"), "601");
    EXPECT_EQ(ids(*editor), (Images{"53", "51"}));
    EXPECT_EQ(tileImages()[0], "http://img.test/p53.png");
    EXPECT_FALSE(app().shared<WearsModel>().loaded());
    EXPECT_FALSE(screen.isLoadingTipShown());
    // Leaves the editor, so that each case starts from the first page with a fresh one.
    screen.stack().popToFirst(false);
    settle();
  }
  EXPECT_EQ(sentKeys("qzv.product.img.change"), (Images{"pid", "nimgId", "oimgId"}));
}

TEST_F(WearsEditPhotosTest, ASwapWithAnEmptySlotOrItsOwnSlotSendsNothing) {
  auto editor = editWith(2);
  dropTile(1, 3);
  EXPECT_EQ(tip(), "图片不存在，不能交换！");
  // Waits out the first drop's tip; the drop on the own slot must show none.
  screen.advance(2);
  dropTile(1, 2);
  EXPECT_FALSE(screen.isMessageTipShown());
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(ids(*editor), (Images{"41", "42"}));
}

TEST_F(WearsEditPhotosTest, AChangeThatDoesNotGoThroughLeavesTheListAsItWas) {
  struct Case {
    FakeReply reply;
    const char* tip;
  };
  // Without a usable reply the general network tip appears; a reply that reports failure shows its
  // own message.
  for (const Case& c : {Case{FakeReply::withStatus(500, ""), "网络错误！"},
                        Case{FakeReply::json(envelope("Failure", {}, "图片太大")), "图片太大"}}) {
    SCOPED_TRACE(c.tip);
    auto editor = editWith(2);
    server.answer("qzv.product.img.edit", c.reply);
    pickForTile(0, picture(30, 30, 3));
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(ids(*editor), (Images{"41", "42"}));
    // The list is fetched again only after a change was accepted, so a failed one asks for
    // nothing.
    EXPECT_EQ(sent("qzv.product.img.get"), 0u);
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsEditPhotosTest, TheServersListStaysTheListAfterTheEditorComesBack) {
  auto editor = editWith(2);
  server.answerJson("qzv.product.img.get", envelope("Success", {{"productImgArray", serverPhotos(3, 61)}}));
  pickForTile(2, picture(30, 30, 3));
  ASSERT_EQ(ids(*editor), (Images{"61", "62", "63"}));
  showEnd(false);
  // Opening the options and going back makes the editor reappear. Had it reloaded the photos it
  // was opened with, the ids would be 41 and 42 again.
  ASSERT_TRUE(screen.tap("#addExtras"));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(ids(*editor), (Images{"61", "62", "63"}));
  dropTile(0, 3);
  // The later swap must use the server's new ids too: slot 3 now holds 63.
  EXPECT_EQ(lastField("qzv.product.img.change", "nimgId"), "63");
}

}  // namespace
}  // namespace qzv::test
