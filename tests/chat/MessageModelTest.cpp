/*
 * Checks how an instant message becomes the model a chat row shows, and how the extension sent
 * along with a message is put together. The model tests build a body, let the fixture or
 * MessageModelManager turn it into a model, and compare the fields that belong to its type. A
 * voice message is the case with a side effect: making its model can write to the message and save
 * it through the client.
 */
#include "chat/ChatExtension.h"
#include "chat/MessageModelManager.h"
#include "platform/ui/image/Image.h"
#include "tests/chat/ChatFixture.h"

namespace qzv::test {
namespace {

using MessageModelTest = ChatFixture;

TEST_F(MessageModelTest, EachTypeFillsItsFields) {
  // Bracketed codes turn into emoji and the other text stays: [:D] gives 😃 and [(D)] gives 👍.
  MessageModelPtr text = model(ImMessageBody::makeText("hi [:D][(D)]"));
  EXPECT_EQ(text->type, 1);
  EXPECT_EQ(text->content, "hi 😃👍");

  ImMessageBody picture = ImMessageBody::makeImage(pictureFile(240, 120), "p.png", 1);
  picture.size = {240, 120};
  picture.thumbnailSize = {120, 60};
  picture.thumbnailLocalPath = pictureFile(120, 60);
  picture.remotePath = "file-1";
  MessageModelPtr received = model(picture);
  EXPECT_EQ(received->type, 2);
  EXPECT_EQ(received->size, (ImSize{240, 120}));
  EXPECT_EQ(received->thumbnailSize, (ImSize{120, 60}));
  EXPECT_EQ(received->imageRemoteURL, "file-1");
  EXPECT_TRUE(received->image.empty()) << "a received picture loads from its address";
  ASSERT_FALSE(received->thumbnailImage.empty());
  EXPECT_EQ(received->thumbnailImage.picture->size(), (Size{120, 60}));
  // The same body, now sent by the signed-in name. An own picture gets no remote address and takes
  // its image from the local thumbnail, the reverse of the received one above.
  MessageModelPtr own = model(picture, "me");
  EXPECT_TRUE(own->imageRemoteURL.empty());
  EXPECT_EQ(own->image, own->thumbnailImage) << "an own picture shows its local thumbnail";

  ImMessageBody movie = ImMessageBody::makeVideo("clip.mp4", "clip");
  movie.size = {320, 240};
  // The file is 64 by 48, but thumbnailSize is expected as 320 by 240: for a video it comes from
  // the body's size, not from the picture. localPath likewise names the thumbnail and not the
  // clip.
  movie.thumbnailLocalPath = pictureFile(64, 48);
  MessageModelPtr video = model(movie);
  EXPECT_EQ(video->type, 3);
  EXPECT_EQ(video->thumbnailSize, (ImSize{320, 240}));
  EXPECT_EQ(video->localPath, movie.thumbnailLocalPath.string());
  EXPECT_FALSE(video->image.empty());

  MessageModelPtr place = model(ImMessageBody::makeLocation(30.66, 104.07, "天府广场"));
  EXPECT_EQ(place->type, 4);
  EXPECT_EQ(place->address, "天府广场");
  EXPECT_DOUBLE_EQ(place->latitude, 30.66);
  EXPECT_DOUBLE_EQ(place->longitude, 104.07);
}

// Neither file exists. The model is still made, just with empty pictures, so a lost file does not
// cost the row.
TEST_F(MessageModelTest, APictureThatCannotBeReadGivesNoPicture) {
  ImMessageBody picture = ImMessageBody::makeImage("none.png", "p.png", 1);
  picture.thumbnailLocalPath = screen.testApp().dataDir() / "missing.png";
  MessageModelPtr own = model(picture, "me");
  EXPECT_TRUE(own->image.empty());
  EXPECT_TRUE(own->thumbnailImage.empty());
}

TEST_F(MessageModelTest, AVoiceWithoutExtensionIsMarkedUnplayedOnce) {
  ImVoice clip{"clip.wav", "clip", 7};
  ImMessagePtr bare = message(ImMessageBody::makeVoice(clip));
  im->receive(*bare);
  // From here on the test works with the message as the client gives it back, so that the saved
  // extension can be compared with it later.
  bare = im->loadMessagesBefore(bare->conversation, 10, 1'500'000'000'000).value().back();
  auto first = MessageModelManager::modelWithMessage(*im, bare);
  EXPECT_EQ(first->type, 5);
  EXPECT_EQ(first->time, 7);
  EXPECT_FALSE(first->isPlayed);
  EXPECT_FALSE(first->isPlaying);
  EXPECT_EQ(bare->ext(), (Json{{"isPlayed", false}}));
  // The first call has left isPlayed in the extension, so this one finds the key and saves
  // nothing; the count of updates stays at 1 over both calls.
  auto second = MessageModelManager::modelWithMessage(*im, bare);
  EXPECT_FALSE(second->isPlayed);
  EXPECT_EQ(im->callsOf("updateMessageExtension").size(), 1u) << "saved when first shown only";
  // Loaded anew, to show that the mark was stored and not just set on the message in hand.
  auto stored = im->loadMessagesBefore(bare->conversation, 10, 1'500'000'000'000).value().back();
  EXPECT_EQ(stored->ext(), (Json{{"isPlayed", false}}));

  ImMessagePtr played = message(ImMessageBody::makeVoice(clip));
  // A mark that is already there is taken as it is, even beside other keys.
  played->setExt(Json{{"isPlayed", true}, {"userData", Json::array()}});
  EXPECT_TRUE(MessageModelManager::modelWithMessage(*im, played)->isPlayed);
}

TEST_F(MessageModelTest, TheSideIsTheSignedInNameExactly) {
  struct Case {
    const char* from;
    bool group;
    bool isSender;
  };
  // "mee" begins with the signed-in name but is someone else, so a comparison by prefix would fail
  // here. The group flag must not change the side.
  for (const Case& c : {Case{"me", false, true}, Case{"peer", false, false}, Case{"me", true, true},
                        Case{"mee", false, false}, Case{"other", true, false}}) {
    MessageModelPtr m = model(ImMessageBody::makeText("x"), c.from, c.group);
    EXPECT_EQ(m->isSender, c.isSender) << c.from;
    EXPECT_EQ(m->isChatGroup, c.group);
    EXPECT_EQ(m->username, c.from);
  }
  im->setSignedIn(std::nullopt);
  EXPECT_FALSE(model(ImMessageBody::makeText("x"), "me")->isSender) << "signed out: nobody's own";
}

// Both shapes copy a fixed choice of keys and leave the rest behind: user_age does not travel, nor
// do group_id and group_price. Values keep their type, so the own user_id stays the number 10001
// while the peer's stays a string.
TEST(ChatExtensionTest, OneToOneAndGroupShapes) {
  Json own = {{"user_id", 10001}, {"user_nick", "小明"}, {"user_hxid", "qzv10001"},
              {"user_imgs", Json::array({{{"img_url", "http://a/1.png"}}})}, {"user_age", 20}};
  Json peer = {{"user_id", "10004"}, {"user_hxid", "qzv10004"}, {"user_imgs", Json::array()}};
  Json oneToOne = ChatExtension::oneToOne(own, peer);
  EXPECT_EQ(oneToOne, (Json{{"userData", Json::array({{{"user_nick", "小明"}, {"user_hxid", "qzv10001"},
                                                        {"user_id", 10001},
                                                        {"user_imgs", own["user_imgs"]}},
                                                       {{"user_hxid", "qzv10004"}, {"user_id", "10004"},
                                                        {"user_imgs", Json::array()}}})}}))
      << "a record without user_nick leaves only that key out";
  Json group = {{"group_id", 7}, {"hx_group_id", "g1"}, {"group_name", "跑步"},
                {"group_imgs", Json::array({{{"group_img_thum", "t.png"}}})}, {"group_price", "0"}};
  Json groupExt = ChatExtension::group(group, own);
  EXPECT_EQ(groupExt["groupData"], (Json{{"hx_group_id", "g1"}, {"group_name", "跑步"},
                                         {"group_imgs", group["group_imgs"]}}));
  EXPECT_EQ(groupExt["userModel"]["user_hxid"], "qzv10001");
  EXPECT_FALSE(groupExt["userModel"].contains("user_age"));
}

}  // namespace
}  // namespace qzv::test
