// The composer: what it refuses, what it sends, the answers and the photos.
#include "feed/ActiveModel.h"
#include "feed/UserActiveAddBoard_iPhone.h"
#include "feed/UserActivePhotoCell_iPhone.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/TextView.h"
#include "tests/feed/FeedScreens.h"
#include "tests/support/device/FakePhotoLibrary.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

class ComposerTest : public FeedScreens {
 protected:
  ComposerTest()
      : photos(static_cast<FakePhotoLibrary&>(app().install<PhotoLibrary>(std::make_shared<FakePhotoLibrary>(app())))) {
    server.answerJson("qzv.userdynamic.item.add", success({{"result", 1}}));
    below = open(Board::make<PendingPageBoard>(app(), "动态"));
    auto board = Board::make<UserActiveAddBoard_iPhone>(app());
    screen.stack().push(board, false);
    settle();
    composer = board.get();
  }
  void write(const std::string& text) { composer->textView()->setText(text); }
  void sendPost() {
    composer->send();
    settle();
  }
  // Picks `count` library photos of distinct sizes and lets their preparation end.
  void pickFromLibrary(int count) {
    PickResult result;
    result.status = PickResult::Status::picked;
    for (int i = 0; i < count; ++i) {
      PickedMedia item;
      item.originalImage = MediaFixtures::pattern(40 + i, 30);
      result.items.push_back(item);
    }
    photos.nextPick = result;
    composer->getPhotoLibrary();
  }
  void finishPreparation() {
    app().shared<BackgroundQueue>().drain();
    settle();
  }
  void takePhoto() {
    photos.nextPick = FakePhotoLibrary::picture(MediaFixtures::pattern(60, 40));
    composer->getTakePhoto();
    settle();
  }

  FakePhotoLibrary& photos;
  PendingPageBoard* below = nullptr;
  UserActiveAddBoard_iPhone* composer = nullptr;
};

TEST_F(ComposerTest, ASendIsCheckedBeforeAnythingGoesOut) {
  sendPost();
  EXPECT_EQ(tip(), "内容不能为空！");
  write("   ");
  sendPost();
  EXPECT_EQ(tip(), "内容不能为空！");
  write(std::string(1401, 'a'));
  sendPost();
  EXPECT_EQ(tip(), "内容不得大于700个字或1400个字符！");
  EXPECT_EQ(sent("qzv.userdynamic.item.add"), 0u);

  server.answer("qzv.userdynamic.item.add", FakeReply::none());
  write(std::string(1400, 'a'));
  sendPost();
  sendPost();
  EXPECT_EQ(sent("qzv.userdynamic.item.add"), 1u) << "a second tap while sending does nothing";
  EXPECT_EQ(lastField("qzv.userdynamic.item.add", "content"), std::string(1400, 'a'));
}

TEST_F(ComposerTest, PhotosWithABlankTextGoWithoutTheText) {
  takePhoto();
  ASSERT_EQ(composer->photos().uploads().size(), 1u);
  write("  ");
  sendPost();
  EXPECT_EQ(sent("qzv.userdynamic.item.add"), 1u);
  EXPECT_EQ(lastField("qzv.userdynamic.item.add", "content"), "(none)");
  EXPECT_NE(lastField("qzv.userdynamic.item.add", "imgs"), "(none)");
}

TEST_F(ComposerTest, OnlyAStoredPostClosesTheComposer) {
  struct Case {
    const char* name;
    FakeReply reply;
    const char* tip;
  };
  const Case cases[] = {{"result 0", FakeReply::json(success({{"result", 0}})), "添加失败！"},
                        {"refused", FakeReply::json(refusal("内容含有敏感词")), "内容含有敏感词"},
                        {"failed", FakeReply::withStatus(500, "down"), "添加失败！"}};
  write("周末一起去爬山吧");
  for (const Case& c : cases) {
    server.answer("qzv.userdynamic.item.add", c.reply);
    sendPost();
    EXPECT_EQ(tip(), c.tip) << c.name;
    EXPECT_EQ(top<UserActiveAddBoard_iPhone>(), composer) << c.name;
    EXPECT_FALSE(composer->isSend()) << c.name;
    EXPECT_EQ(composer->textView()->text(), "周末一起去爬山吧") << c.name;
  }
  server.answerJson("qzv.userdynamic.item.add", success({{"result", 1}}));
  app().shared<ActiveModel>().setLoaded(true);
  sendPost();
  EXPECT_EQ(top<PendingPageBoard>(), below);
  EXPECT_EQ(tip(), "添加成功！");
  EXPECT_FALSE(app().shared<ActiveModel>().loaded());
}

TEST_F(ComposerTest, NinePhotosAreTheLimitAndTheLibraryOffersWhatIsFree) {
  pickFromLibrary(4);
  settle();
  finishPreparation();
  ASSERT_EQ(composer->photos().uploads().size(), 4u);
  pickFromLibrary(5);
  settle();
  ASSERT_FALSE(photos.picks.empty());
  EXPECT_EQ(photos.picks.back().maxCount, 5);
  finishPreparation();
  ASSERT_EQ(composer->photos().images().size(), 9u);
  ASSERT_EQ(composer->photos().uploads().size(), 9u);

  const std::size_t picks = photos.picks.size();
  composer->getTakePhoto();
  settle();
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "不能添加更多图片！");
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  composer->getPhotoLibrary();
  settle();
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "不能添加更多图片！");
  EXPECT_EQ(photos.picks.size(), picks) << "no picker opens";
}

TEST_F(ComposerTest, DeletingAPhotoTakesItsUploadAndNothingMovesDuringPreparation) {
  takePhoto();
  takePhoto();
  takePhoto();
  ASSERT_EQ(composer->photos().uploads().size(), 3u);
  const Json first = composer->photos().uploads()[0], third = composer->photos().uploads()[2];
  ListView* list = composer->photoList();
  ASSERT_TRUE(list);
  TemplateCell* second = list->cellAt(1);
  ASSERT_TRUE(second);
  second->raise("DEL", second->data());
  settle();
  EXPECT_EQ(composer->photos().images().size(), 2u);
  EXPECT_THAT(composer->photos().uploads(), ::testing::ElementsAre(first, third));

  // Runs right after the pick arrives, before the preparation can hand
  // anything back (the main loop runs its tasks in order).
  bool preparing = false;
  std::string shownTip;
  std::size_t picks = 0;
  pickFromLibrary(2);
  app().loop().post([&] {
    preparing = composer->isSend();
    shownTip = screen.tipText();
    TemplateCell* cell = list->cellAt(0);
    if (cell) cell->raise("DEL", cell->data());
    picks = photos.picks.size();
    composer->getTakePhoto();
  });
  screen.runUntilIdle();
  EXPECT_TRUE(preparing);
  EXPECT_EQ(shownTip, "正在处理");
  EXPECT_EQ(photos.picks.size(), picks) << "the photo buttons wait";
  finishPreparation();
  ASSERT_EQ(composer->photos().images().size(), 4u);
  ASSERT_EQ(composer->photos().uploads().size(), 4u);
  EXPECT_EQ(composer->photos().uploads()[0], first);
}

TEST_F(ComposerTest, TheCameraOffersACropAndTheCropIsPosted) {
  takePhoto();
  ASSERT_FALSE(photos.picks.empty());
  EXPECT_TRUE(photos.picks.back().allowsEditing);
  ASSERT_EQ(composer->photos().images().size(), 1u);
  EXPECT_EQ(composer->photos().images()[0]["width"], 40) << "the 40 x 40 crop of a 60 x 40 photo";
  EXPECT_EQ(composer->photos().images()[0]["height"], 40);
}

TEST(ComposerThumbnail, TheHeightKeepsTheProportionAndNeverDividesByZero) {
  EXPECT_EQ(UserActivePhotoCell_iPhone::thumbnailHeight(200, 100, 100), 50);
  EXPECT_EQ(UserActivePhotoCell_iPhone::thumbnailHeight(300, 400, 103), 137);
  EXPECT_EQ(UserActivePhotoCell_iPhone::thumbnailHeight(0, 100, 103), 103);
  EXPECT_EQ(UserActivePhotoCell_iPhone::thumbnailHeight(1, 5000, 103), 103) << "under a hundredth of the width";
}

}  // namespace
}  // namespace qzv::test
