// The feed tour (tests/feed/run/Feed.txt) in a drawn window against the
// sample replies: the feed list opened as the discover page opens it, a
// like, the post detail with a comment, the composer. The sample replies
// do not change, so the tour's server adds each stored comment to the
// comments it answers afterwards. The shots go to the folder named by
// QZV_FEED_SHOTS when it is set, else to a temporary folder.
#include "common/BoardOpening.h"
#include "common/DateFormatter.h"
#include "accounts/CurrentUserStore.h"
#include "common/OpenAllFeed.h"
#include "common/OpenFeedNotices.h"
#include "generated/BuildPaths.h"
#include "platform/device/ImageFile.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/render/ScriptRunner.h"
#include "tests/feed/FeedScreens.h"
#include "tools/sample-server/ReplyFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;
constexpr std::string_view pictureHost = "http://sample.test";

// The body with every "{{server}}" naming the tour's picture host.
std::string withHost(std::string body) {
  for (std::size_t at = body.find("{{server}}"); at != std::string::npos; at = body.find("{{server}}", at))
    body.replace(at, 10, pictureHost);
  return body;
}

// The camera of the tour: each picture taken is the next sample product.
class SampleCamera final : public PhotoLibrary {
 public:
  explicit SampleCamera(Application& app) : app_(app) {}
  bool isSourceTypeAvailable(MediaSource) const override { return true; }
  void pick(PickOptions, PickCallback done) override {
    static const char* products[] = {"product_dress_1", "product_plant_2", "product_sneaker_1"};
    auto picture = ImageFile::read(sourceDir / "tools" / "sample-server" / "data" / "images" / "market" /
                                   (std::string(products[taken_++ % 3]) + "@2x.png"));
    PickResult result;
    if (picture) {
      result.status = PickResult::Status::picked;
      PickedMedia item;
      item.originalImage = picture.value();
      item.editedImage = picture.value().centreSquare();
      result.items.push_back(std::move(item));
    }
    app_.loop().post([done = std::move(done), result] { done(result); });
  }
  void saveImage(const Bitmap&, SaveCallback) override {}
  void saveVideo(const std::filesystem::path&, SaveCallback) override {}
  bool isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path&) const override { return false; }

 private:
  Application& app_;
  int taken_ = 0;
};

// The sample member as the tour signs in, with the sample server's pictures.
Json sampleMember() {
  Json member = feedMember("10001", "小青");
  member["user_imgs"] = Json::array({{{"img_url", std::string(pictureHost) + "/images/market/avatar_qing.png"}}});
  member["user_gender"] = {{"gender_id", 2}, {"gender_img", std::string(pictureHost) + "/images/market/gender_woman.png"}};
  return member;
}

class FeedTour : public FeedScreens {
 protected:
  FeedTour() : replies(sourceDir / "tools" / "sample-server" / "data") {
    app().shared<CurrentUserStore>().replace(sampleMember());
    app().install<PhotoLibrary>(std::make_shared<SampleCamera>(app()));
    server.answerOthers([this](const RecordedRequest& request) { return answer(request); });
    // The morning after the sample posts.
    auto morning = DateFormatter::defaultDateFormatter().parse("2026-12-19 09:00:00");
    EXPECT_TRUE(morning);
    if (morning) app().loop().advance(std::chrono::duration_cast<Duration>(*morning - app().now()));
  }
  std::optional<FakeReply> answer(const RecordedRequest& request) {
    if (request.url.starts_with(pictureHost)) {
      std::ifstream file(replies.folder() / request.url.substr(pictureHost.size() + 1), std::ios::binary);
      if (!file) return std::nullopt;
      return FakeReply::text(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    std::multimap<std::string, std::string> params(request.fields.begin(), request.fields.end());
    const std::string method = request.serverMethod();
    if (method == "qzv.dynamicreply.item.add" && request.field("content"))
      stored.push_back({{"replay_id", 900 + stored.size()}, {"replay_con", *request.field("content")},
                        {"replay_comment_user_nick", nullptr}, {"user", sampleMember()}});
    auto body = replies.replyFor(method, params);
    if (!body) return std::nullopt;
    *body = withHost(*body);
    if (method == "qzv.dynamicreply.item.get" && request.field("cid") && *request.field("cid") == "2") {
      Json reply = parseJson(*body).value_or(Json::object());
      for (const Json& comment : stored) reply["dynamicReplyArray"].insert(reply["dynamicReplyArray"].begin(), comment);
      reply["page"]["total_results"] = reply["dynamicReplyArray"].size();
      return FakeReply::json(reply);
    }
    return FakeReply::text(*body);
  }
  // Runs the script `name` of tests/feed/run, its shots in the folder
  // QZV_FEED_SHOTS names (else a temporary one); the failure, if any.
  std::optional<ScriptFailure> run(const std::string& name) {
    const char* wanted = std::getenv("QZV_FEED_SHOTS");
    shots = wanted ? std::filesystem::path(wanted) : temporary.path();
    std::filesystem::create_directories(shots);
    ScriptRunner runner(app(), screen.window(), shots);
    return runner.runFile(sourceDir / "tests" / "feed" / "run" / name);
  }

  ReplyFolder replies;
  Json stored = Json::array();
  TempDir temporary;
  std::filesystem::path shots;
};

TEST_F(FeedTour, TheFeedTourLikesCommentsAndPosts) {
  screen.open(openBoard(app(), OpenAllFeed{}));
  screen.advance(1);
  auto failure = run("Feed.txt");
  EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_TRUE(std::filesystem::exists(shots / "07-posted.png"));
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "content"), "这个相机太好看了");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "did"), "1001");
  EXPECT_EQ(lastField("qzv.userdynamic.item.add", "content"), "周末一起去爬山吧");
  auto imgs = parseJson(lastField("qzv.userdynamic.item.add", "imgs"));
  ASSERT_TRUE(imgs);
  EXPECT_EQ((*imgs)["imgs"].size(), 3u) << "the three photos taken";
}

TEST_F(FeedTour, TheNoticesOpenTheirPostsAndTellAGoneOne) {
  screen.open(openBoard(app(), OpenFeedNotices{}));
  screen.advance(1);
  auto failure = run("FeedNotices.txt");
  EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_EQ(lastField("qzv.msgread.status.get", "msg_cid"), "5");
  EXPECT_EQ(lastField("qzv.userdynamic.item.get", "did"), "1999");
}

}  // namespace
}  // namespace qzv::test
