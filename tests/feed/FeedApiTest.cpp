// The feed server area and the shared feed model against the fake server.
#include "accounts/CurrentUserStore.h"
#include "common/Base64.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "tests/support/ApiHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Checks what the shared feed model sends and what it keeps of the answers, with a fake server at
// the other end. A test sets an answer under a server method's name, calls the model, settles the
// message it returns, and then reads the last recorded request or the model's own fields. The
// fixture stores member 10001 as the current user first, because some calls are given no user and
// still have to send a uid. Answers share one success envelope, into which a test merges its own
// keys.
Json success(Json more = Json::object()) {
  Json body = {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}};
  if (more.is_object()) body.update(more);
  return body;
}

class FeedApiTest : public ::testing::Test {
 protected:
  FeedApiTest() {
    // EXPECT rather than ASSERT, since ASSERT returns from the function and GoogleTest can't use
    // it in a constructor.
    EXPECT_TRUE(app.app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
    model = &app.app().shared<ActiveModel>();
  }
  // A failed ASSERT leaves only this helper and the calling test runs on. The null check comes
  // first because the message is dereferenced right after it.
  void settle(const ApiMessagePtr& message) {
    ASSERT_TRUE(message);
    ASSERT_TRUE(app.settle(*message)) << message->name();
  }
  const RecordedRequest& last() { return app.server().last(); }
  // Drops the seven fields that belong to the protocol and keeps the rest in their recorded order,
  // so the ElementsAre checks below fix the order of the fields as well as their names.
  std::vector<std::string> businessKeys() {
    std::vector<std::string> keys = last().keys();
    std::vector<std::string> business;
    for (const std::string& key : keys)
      if (key != "sign" && key != "method" && key != "format" && key != "app_key" && key != "v" &&
          key != "sign_method" && key != "timestamp")
        business.push_back(key);
    return business;
  }

  ApiTestApp app;
  ActiveModel* model = nullptr;
};

TEST_F(FeedApiTest, APostCarriesItsPhotosAndOnlyATextThatIsNotBlank) {
  app.server().answerJson("qzv.userdynamic.item.add", success({{"result", 1}}));
  const Json three = Json::array({{{"acticeImage", "QUJD"}}, {{"acticeImage", "REVG"}}, {{"acticeImage", "R0hJ"}}});
  // Three spaces count as no text, so content is left out altogether instead of being sent blank.
  settle(model->addActiceInfo(three, "   ", nullptr));
  EXPECT_EQ(last().method, HttpMethod::post);
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "imgs"));
  EXPECT_EQ(*last().field("uid"), "10001");
  // The model renames each photo's key from acticeImage to img and wraps the list in an object,
  // which travels as JSON text in a single field.
  EXPECT_EQ(*last().field("imgs"), R"({"imgs":[{"img":"QUJD"},{"img":"REVG"},{"img":"R0hJ"}]})");
  EXPECT_EQ(model->result(), 1);

  // The reverse case: an empty photo list drops imgs. The blank test only decides whether content
  // is sent; the spaces around a real text stay.
  settle(model->addActiceInfo(Json::array(), "  今天天气真好 ", nullptr));
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "content"));
  EXPECT_EQ(*last().field("content"), "  今天天气真好 ") << "the text goes as typed";

  settle(model->addActiceInfo(three, " 有图 ", nullptr));
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "imgs", "content"));
  EXPECT_EQ(last().timeout, seconds(300));
}

TEST_F(FeedApiTest, Base64PhotosKeepTheirPlusSlashAndEqualsThroughTheForm) {
  app.server().answerJson("qzv.userdynamic.item.add", success({{"result", 1}}));
  // The first three bytes split into the six-bit values 62, 63, 62, 63, which Base64 writes as
  // +/+/, and the single byte left over gives QQ==. One short photo thus holds all three
  // characters that a form has to escape.
  const std::string photo = base64Encoding(Bytes{0xfb, 0xff, 0xbf, 0x41});
  ASSERT_EQ(photo, "+/+/QQ==");
  settle(model->addActiceInfo(Json::array({{{"acticeImage", photo}}}), "", nullptr));
  // A bare + in a form body is read as a space, so an unescaped photo would come back changed
  // here.
  auto imgs = parseJson(*last().field("imgs"));
  ASSERT_TRUE(imgs);
  EXPECT_EQ((*imgs)["imgs"][0]["img"].get<std::string>(), photo) << "the server reads the Base64 text as encoded";
}

TEST_F(FeedApiTest, ASearchLeavesOutAZeroPosterAndCarriesTheViewer) {
  app.server().answerJson("qzv.userdynamic.item.search", success({{"page", {{"page_no", 1}}}, {"userDynamicArray", Json::array()}}));
  // A poster of 0 means everybody: pid is left out rather than sent as 0, and the viewer still
  // goes as uid.
  settle(model->searchActiveInfo(Json(0), Json("10001"), 1, 20, nullptr));
  EXPECT_EQ(last().method, HttpMethod::get);
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "page_no", "page_size"));
  EXPECT_EQ(last().timeout, seconds(300));

  settle(model->searchActiveInfo(Json("57"), Json("10001"), 2, 20, nullptr));
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "pid", "page_no", "page_size"));
  EXPECT_EQ(*last().field("pid"), "57");
  EXPECT_EQ(*last().field("uid"), "10001");
  EXPECT_EQ(*last().field("page_no"), "2");
}

TEST_F(FeedApiTest, RepliesAndOnePostUseTheDefaultWait) {
  app.server().answerJson("qzv.dynamicreply.item.get", success());
  app.server().answerJson("qzv.userdynamic.item.get", success());
  settle(model->getActiveReplay(Json(1001), Json("10001"), 2, 1, 20, nullptr));
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "did", "cid", "page_no", "page_size"));
  EXPECT_EQ(last().timeout, seconds(30));
  // No user is passed here, so the uid of 10001 comes from the current user.
  settle(model->getActiveDetail(Json(1001), nullptr));
  EXPECT_THAT(businessKeys(), ::testing::ElementsAre("uid", "did"));
  EXPECT_EQ(*last().field("uid"), "10001");
  // Replies and single posts wait 30 seconds, against 300 for adding a post and for a search.
  EXPECT_EQ(last().timeout, seconds(30));
}

TEST_F(FeedApiTest, TheModelKeepsEachReplysPartsAndFailuresChangeNothing) {
  const Json replies = Json::array({{{"replay_id", 5}, {"replay_con", "好看"}}});
  app.server().answerJson("qzv.dynamicreply.item.get",
                          success({{"page", {{"page_no", 1}, {"total_results", 1}}}, {"dynamicReplyArray", replies}}));
  settle(model->getActiveReplay(Json(1001), Json("10001"), 2, 1, 20, nullptr));
  EXPECT_EQ(model->userDynamicReplayArray(), replies);
  EXPECT_TRUE(model->loaded());

  // A successful answer may carry a null post. The model must then hold null, which is how a
  // caller learns that the post is gone.
  app.server().answerJson("qzv.userdynamic.item.get", success({{"userDynamic", nullptr}}));
  settle(model->getActiveDetail(Json(1999), nullptr));
  EXPECT_TRUE(model->userDynamic().is_null());

  // Cleared by hand because the successful read above set it; otherwise a failure that wrongly set
  // the flag would go unnoticed.
  model->setLoaded(false);
  const Json msgInfo = model->msgInfo();
  // Three ways to fail: an error status, a body that isn't JSON, and valid JSON that is an array
  // where an object is needed. The reads ask for page 2, and none may touch the replies or the
  // msgInfo kept from before.
  for (FakeReply failure : {FakeReply::withStatus(500, "down"), FakeReply::text("not json"), FakeReply::text("[]")}) {
    app.server().answer("qzv.dynamicreply.item.get", failure);
    settle(model->getActiveReplay(Json(1001), Json("10001"), 2, 2, 20, nullptr));
    EXPECT_EQ(model->userDynamicReplayArray(), replies);
    EXPECT_FALSE(model->loaded()) << "a failed read leaves the flag for the next appearance";
    EXPECT_EQ(model->msgInfo(), msgInfo);
  }
}

}  // namespace
}  // namespace qzv::test
