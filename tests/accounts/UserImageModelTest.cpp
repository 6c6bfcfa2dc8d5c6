/*
 * Checks which properties of UserImageModel each photo reply may change. Each test first loads a
 * wall of two photos, then answers one more operation and compares all the properties at once. The
 * model reports to a MessageRecorder, which also shows how a message ended. A failed reply must
 * change nothing, even if its body holds a list.
 */
#include "accounts/UserImageModel.h"

#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// Puts the four properties into one value, so a single comparison also catches a change in a
// property that the operation should have left alone.
Json properties(const UserImageModel& model) {
  return {{"msgInfo", model.msgInfo()},
          {"imageArray", model.imageArray()},
          {"userImage", model.userImage()},
          {"result", model.resultText()}};
}

const Json ok = {{"msg", "Success"}, {"msgdetail", ""}};
const Json wall = {{{"img_id", "5"}, {"img_url", "/u/5.jpg"}, {"original_url", "/u/5o.jpg"}},
                   {{"img_id", "6"}, {"img_url", "/u/6.jpg"}, {"original_url", "/u/6o.jpg"}}};
// The same two photos in the other order, so a wall that was replaced can be told from one that
// was kept. It reads wall and must stay below it, since globals of one file are initialised from
// top to bottom.
const Json swapped = {wall[1], wall[0]};

struct PhotoCase {
  std::string label, method;
  std::function<ApiMessagePtr(UserImageModel&)> send;
  Json reply;
  Json expected;  // every property afterwards
};

TEST(UserImageModelTest, EachReplyFillsItsOwnPropertiesOverThePreviousWall) {
  // The state after the first load. Each expected value below is to be read as a change, or no
  // change, from this one.
  const Json primed = {{"msgInfo", ok}, {"imageArray", wall}, {"userImage", nullptr}, {"result", ""}};
  // The replies for the main, the added and the replaced photo carry the swapped list on purpose:
  // the wall must stay as it was. A reply to a wall request without a list empties the wall. The
  // number 1 in "result" is taken over only for the replaced photo, as the text "1"; for the added
  // photo the property stays empty.
  const std::vector<PhotoCase> cases = {
      {"main photo", "qzv.user.img.signle", [](UserImageModel& m) { return m.getUserImage(); },
       {{"msgInfo", ok}, {"userImg", wall[0]}, {"userImgArray", swapped}},
       {{"msgInfo", ok}, {"imageArray", wall}, {"userImage", wall[0]}, {"result", ""}}},
      {"added photo", "qzv.user.img.add", [](UserImageModel& m) { return m.addImage("AAAA"); },
       {{"msgInfo", ok}, {"userImgArray", swapped}, {"result", 1}},
       {{"msgInfo", ok}, {"imageArray", wall}, {"userImage", nullptr}, {"result", ""}}},
      {"own wall", "qzv.user.img.get", [](UserImageModel& m) { return m.getImages(); },
       {{"msgInfo", ok}, {"userImgArray", swapped}},
       {{"msgInfo", ok}, {"imageArray", swapped}, {"userImage", nullptr}, {"result", ""}}},
      {"deleted photo", "qzv.user.img.del", [](UserImageModel& m) { return m.deleteImage("5"); },
       {{"msgInfo", ok}, {"userImgArray", {wall[1]}}},
       {{"msgInfo", ok}, {"imageArray", {wall[1]}}, {"userImage", nullptr}, {"result", ""}}},
      {"swapped photos", "qzv.user.img.change", [](UserImageModel& m) { return m.changeImage("5", "6"); },
       {{"msgInfo", ok}, {"userImgArray", swapped}},
       {{"msgInfo", ok}, {"imageArray", swapped}, {"userImage", nullptr}, {"result", ""}}},
      {"another member's wall without a list", "qzv.user.img.get",
       [](UserImageModel& m) { return m.getOtherImages("10002"); }, {{"msgInfo", ok}},
       {{"msgInfo", ok}, {"imageArray", Json::array()}, {"userImage", nullptr}, {"result", ""}}},
      {"replaced photo", "qzv.user.img.edit",
       [](UserImageModel& m) { return m.editUserImage({{"imgid", "5"}, {"img", "BBBB"}}); },
       {{"msgInfo", ok}, {"result", 1}, {"userImgArray", swapped}},
       {{"msgInfo", ok}, {"imageArray", wall}, {"userImage", nullptr}, {"result", "1"}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // A new application for each row, so no row starts from the wall or the answers of another.
    AccountsTestApp app;
    app.storeMember(sampleMember());
    MessageRecorder board(app.app());
    auto model = ScreenModel::newModelWithObserver<UserImageModel>(app.app(), board);
    app.server().answerJson("qzv.user.img.get", {{"msgInfo", ok}, {"userImgArray", wall}});
    app.settleOrFail(model->getImages(&board));
    // Stops here if the first load went wrong, since the comparison after the operation would then
    // mean nothing.
    ASSERT_EQ(properties(*model), primed);

    // Has to follow the first load: some rows answer qzv.user.img.get, the same method that
    // delivered the starting wall.
    app.server().answerJson(row.method, row.reply);
    auto message = row.send(*model);
    app.settleOrFail(message);
    EXPECT_TRUE(message->succeeded());
    EXPECT_EQ(properties(*model), row.expected);
  }
}

TEST(UserImageModelTest, AFailedReplyLeavesTheWall) {
  AccountsTestApp app;
  app.storeMember(sampleMember());
  MessageRecorder board(app.app());
  auto model = ScreenModel::newModelWithObserver<UserImageModel>(app.app(), board);
  app.server().answerJson("qzv.user.img.get", {{"msgInfo", ok}, {"userImgArray", wall}});
  app.settleOrFail(model->getImages(&board));
  const Json before = properties(*model);

  // The body holds an empty list, so a model that read it despite status 500 would lose its two
  // photos and fail the comparison.
  app.server().answer("qzv.user.img.del", FakeReply::withStatus(500, toJsonText({{"userImgArray", Json::array()}})));
  auto message = model->deleteImage("5", &board);
  app.settleOrFail(message);
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(properties(*model), before);
  // The board was passed to deleteImage(), so the last thing it saw must be marked as its own
  // message.
  EXPECT_TRUE(board.seen().back().own);
  EXPECT_EQ(board.seen().back().state, ApiMessageState::failed);
}

}  // namespace
}  // namespace qzv::test
