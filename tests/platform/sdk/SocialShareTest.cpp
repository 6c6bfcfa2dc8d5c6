/*
 * Shares content through an outbox on disk and compares the answers with the folders left there. A
 * share either asks a scripted sheet for a target or goes straight to WeChat; on success it leaves
 * a folder with item.json and, if there is one, the picture, and answers through a callback on the
 * app's loop. A share that is cancelled or fails must leave no folder.
 */
#include "platform/sdk/OutboxSocialShare.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/ImageFile.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/device/ScriptedShareSheet.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

class SocialShareTest : public ::testing::Test {
 protected:
  SocialShareTest() {
    app->install<ShareSheetPresenter>(sheet);
    share.configure(app->settings());
  }
  // Also checks that the answer does not come during the call itself. If none comes at all, the
  // test is marked as failed and a default response is returned, so the caller can go on without
  // reading an empty optional.
  ShareResponse sheetShare(const ShareContent& content, const std::vector<ShareTarget>& targets = allShareTargets()) {
    std::optional<ShareResponse> response;
    share.presentShareSheet(app->settings().text("share_app_key"), content, targets,
                            [&](const ShareResponse& r) { response = r; });
    EXPECT_FALSE(response.has_value()) << "the response comes on the loop";
    app.runUntilIdle();
    EXPECT_TRUE(response.has_value());
    return response.value_or(ShareResponse{});
  }
  std::vector<std::filesystem::path> items() const {
    std::vector<std::filesystem::path> found;
    // The folder may not exist before something has been shared, and a directory_iterator throws
    // on a missing path, so absence counts as no items.
    if (std::filesystem::exists(outbox))
      for (const auto& entry : std::filesystem::directory_iterator(outbox)) found.push_back(entry.path());
    return found;
  }

  test::TestApp app;
  // Must name the folder that share uses by default, since share is built without one. The path
  // comes from app, which therefore has to be declared first.
  std::filesystem::path outbox = app.dataDir() / "Outbox" / "Share";
  std::shared_ptr<test::ScriptedShareSheet> sheet = std::make_shared<test::ScriptedShareSheet>();
  OutboxSocialShare share{app.app()};
};

TEST_F(SocialShareTest, AShareWritesItsOutboxItemBeforeAnswering200) {
  Bitmap picture = test::MediaFixtures::pattern(6, 4);
  share.setShareTitle("春季新款外套");
  sheet->pick = ShareTarget::qzone;
  ShareResponse response = sheetShare({"轻薄保暖，九成新", picture, ""});
  ASSERT_EQ(response.responseCode, ShareResponseCode::done) << response.error;
  ASSERT_EQ(response.data.size(), 1u);
  EXPECT_EQ(response.data.begin().key(), "qzone");

  ASSERT_EQ(items().size(), 1u);
  auto folder = items()[0];
  Json item = *parseJson(AtomicFile::read(folder / "item.json").value());
  EXPECT_EQ(textAt(item, "target"), "qzone");
  EXPECT_EQ(textAt(item, "title"), "春季新款外套");
  EXPECT_EQ(textAt(item, "text"), "轻薄保暖，九成新");
  EXPECT_EQ(textAt(item, "time"), "2026-01-01T00:00:00Z");
  // The image entry is a file name inside the item's folder, and the picture has to come back
  // unchanged.
  EXPECT_EQ(ImageFile::read(folder / textAt(item, "image")).value(), picture);
  EXPECT_EQ(textAt(response.data["qzone"], "outbox"), folder.string());

  const ShareSheet& shown = sheet->shown.at(0);
  EXPECT_EQ(shown.targets, allShareTargets());
  EXPECT_TRUE(shown.hasImage);
  EXPECT_EQ(AtomicFile::read(folder / "item.json").value().find(app->settings().text("wechat_app_secret")),
            std::string::npos);
}

TEST_F(SocialShareTest, WeChatSharesCarryTheSharePageAndNoPictureIsFine) {
  ShareResponse response;
  share.postToWeChatSession({"邀请你加入拾青禾", Bitmap(), ""}, [&](const ShareResponse& r) { response = r; });
  app.runUntilIdle();
  ASSERT_EQ(response.responseCode, ShareResponseCode::done) << response.error;
  EXPECT_EQ(response.data.begin().key(), "wxsession");
  Json item = *parseJson(AtomicFile::read(items().at(0) / "item.json").value());
  EXPECT_TRUE(item["image"].is_null());
  EXPECT_EQ(textAt(item, "url"), app->settings().serverBase() + "/index.html");
  EXPECT_FALSE(std::filesystem::exists(items().at(0) / "image.png"));
}

TEST_F(SocialShareTest, ClosedSheetsAndFailuresLeaveNoItemAndNever200) {
  sheet->pick = std::nullopt;
  EXPECT_EQ(sheetShare({"x", Bitmap(), ""}).responseCode, ShareResponseCode::cancelled);

  // The sheet answers with a target it was not offered, which counts as a failure, not as a share.
  sheet->pick = ShareTarget::qq;
  EXPECT_EQ(sheetShare({"x", Bitmap(), ""}, {ShareTarget::sinaWeibo}).responseCode, ShareResponseCode::failed);

  // Uses the fixture's outbox, so items() would also find anything this instance wrote. It is
  // never configured: the sheet is asked for before a key is registered, and the WeChat post comes
  // after registerApp(), which is not enough for WeChat.
  OutboxSocialShare unregistered(app.app(), outbox);
  std::optional<ShareResponse> refused;
  unregistered.presentShareSheet("5a8f3c1d9e0b7a6c4d2e1f3b", {"x", Bitmap(), ""}, allShareTargets(),
                                 [&](const ShareResponse& r) { refused = r; });
  unregistered.registerApp(app->settings().text("share_app_key"));
  ShareResponse noWeChat;
  unregistered.postToWeChatSession({"x", Bitmap(), ""}, [&](const ShareResponse& r) { noWeChat = r; });
  app.runUntilIdle();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->responseCode, ShareResponseCode::failed);
  EXPECT_EQ(noWeChat.responseCode, ShareResponseCode::failed);
  EXPECT_NE(noWeChat.error.find("WeChat"), std::string::npos);
  EXPECT_TRUE(items().empty());

  // A plain file in place of the parent folder makes creating the outbox fail, whatever rights the
  // user running the test has.
  test::MediaFixtures::writeText(app.dataDir() / "blocked", "a file where the outbox should be");
  OutboxSocialShare blocked(app.app(), app.dataDir() / "blocked" / "Share");
  blocked.configure(app->settings());
  ShareResponse unwritable;
  blocked.postToWeChatSession({"x", test::MediaFixtures::pattern(2, 2), ""},
                              [&](const ShareResponse& r) { unwritable = r; });
  app.runUntilIdle();
  EXPECT_EQ(unwritable.responseCode, ShareResponseCode::failed);
  EXPECT_NE(unwritable.error.find("cannot write the shared item"), std::string::npos);
}

TEST_F(SocialShareTest, OnlyAddressesReturningFromWeChatAreHandled) {
  EXPECT_TRUE(share.handleOpenUrl(app->settings().text("wechat_app_id") + "://platformId=wechat"));
  EXPECT_FALSE(share.handleOpenUrl("qzv://safepay/?x"));
  EXPECT_FALSE(share.handleOpenUrl("http://example.com"));
}

TEST(ShareTargetTest, EveryTargetHasAKeyAndAnAnalyticsPlatform) {
  std::vector<std::string> keys;
  for (ShareTarget target : allShareTargets()) {
    keys.push_back(shareTargetKey(target));
    EXPECT_EQ(shareTargetFromKey(shareTargetKey(target)), target);
    EXPECT_FALSE(analyticsPlatform(target).empty());
  }
  // Pins the keys as well as their order, which is the order of allShareTargets().
  EXPECT_EQ(keys, (std::vector<std::string>{"sina", "tencent", "wxsession", "wxtimeline", "qzone", "qq"}));
  EXPECT_FALSE(shareTargetFromKey("facebook"));
}

}  // namespace
}  // namespace qzv
