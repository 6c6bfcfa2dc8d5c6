/*
 * Sends texts, places and movies from an open chat and checks both ends of each send: the ext and
 * body handed to the client, and the row and delivery state the chat is left with. The client
 * records its calls, so a case reads the latest sendMessage after settle. Failures and held
 * deliveries are set on the client before the action they should affect.
 */
#include "chat/ChatRouterEvents.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/Emoji.h"
#include "chat/EMChatViewCell.h"
#include "platform/im/ImClient.h"
#include "platform/ui/table/TableView.h"
#include "tests/chat/ConversationFixture.h"

#include <filesystem>
#include <fstream>

namespace qzv::test {
namespace {

class ConversationSendingTest : public ConversationFixture {
 protected:
  // Needs at least one recorded sendMessage: back() on an empty list is undefined, so call it only
  // after a send has settled.
  Json lastExt() { return calls("sendMessage").back().arguments["ext"]; }
  Json lastBody() { return calls("sendMessage").back().arguments["body"]; }
  // Null when the row has no cell or holds another kind, such as a time row.
  EMChatViewCell* cellAt(int row) {
    return dynamic_cast<EMChatViewCell*>(chat->tableView()->cellForRow(IndexPath{0, row}));
  }
  // A failed assertion here ends only this helper, not the test that called it.
  void tapResend(int row) {
    EMChatViewCell* cell = cellAt(row);
    ASSERT_NE(cell, nullptr);
    RouterEvents::send(*cell, chatevents::resendTap, {{chatevents::resendCellKey, cell}});
    settle();
  }
  std::filesystem::path movie(const std::string& name) {
    std::filesystem::path file = screen.testApp().dataDir() / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(file) << "movie";
    return file;
  }
};

// Results are compared with this as whole JSON values, so an additional or missing field fails the
// test just as a wrong one does.
Json summary(const std::string& id, const std::string& hx, const std::string& nick, const std::string& picture) {
  return Json{{"user_nick", nick}, {"user_hxid", hx}, {"user_id", id},
              {"user_imgs", Json::array({{{"img_url", picture}}})}};
}

TEST_F(ConversationSendingTest, AOneToOneMessageCarriesTheSenderAndThePartner) {
  openChat(false, peerRecord());
  chat->sendTextMessage("你好");
  settle();
  const Json ext = lastExt();
  ASSERT_TRUE(ext.contains("userData"));
  // Order matters: the sender comes first and the partner second.
  EXPECT_EQ(ext["userData"][0], summary("1", "me", "我", "http://127.0.0.1/me.png"));
  EXPECT_EQ(ext["userData"][1], summary("2", "peer", "小明", "http://127.0.0.1/peer.png"));
  EXPECT_FALSE(ext.contains("groupData"));
}

TEST_F(ConversationSendingTest, AGroupMessageCarriesTheGroupAndTheSender) {
  openChat(true, groupRecord());
  chat->sendLocationLatitude(31.2, 121.4, "人民广场");
  settle();
  const Json ext = lastExt();
  EXPECT_EQ(ext["groupData"], (Json{{"hx_group_id", "g1"},
                                    {"group_name", "跑步群"},
                                    {"group_imgs", Json::array({{{"img_url", "http://127.0.0.1/g1.png"}}})}}));
  EXPECT_EQ(ext["userModel"], summary("1", "me", "我", "http://127.0.0.1/me.png"));
  EXPECT_EQ(calls("sendMessage").back().arguments["isGroup"], true);
  // rows() gives a message without text as a number sign and a number; a place reads #4 and a
  // movie, further down, #3.
  EXPECT_EQ(rows().back(), "#4");
}

TEST_F(ConversationSendingTest, FacesTravelAsBracketCodesAndComeBackAsFaces) {
  openChat(false, peerRecord());
  const std::string face = Emoji::allEmoji()[1];
  chat->sendTextMessage("早" + face);
  settle();
  // The client gets the code while the row keeps the face, so conversion happens on the way out
  // and again for display.
  EXPECT_EQ(lastBody()["text"], "早[:D]");
  EXPECT_EQ(rows().back(), "早" + face);
  // Reopened from the store: shown with the face again.
  openChat(false, peerRecord());
  EXPECT_EQ(rows().back(), "早" + face);
}

TEST_F(ConversationSendingTest, AnEmptyTextFromTheBarSendsNothing) {
  openChat(false, peerRecord());
  // Goes through the bar's callback rather than sendTextMessage, since that is where empty input
  // arrives.
  chat->didSendText("");
  settle();
  EXPECT_TRUE(calls("sendMessage").empty());
}

TEST_F(ConversationSendingTest, AFailedMessageIsResentInItsRowWithItsIdAndOnlyOnceWhileOnItsWay) {
  openChat(false, peerRecord());
  // Only one failure is armed, so 一 fails and 二 goes through. A resend that moved the message to
  // the end would then be visible in the row order.
  im->failNext("deliverMessage", ImError::make(ImErrorCode::transferFailed, "lost"));
  chat->sendTextMessage("一");
  chat->sendTextMessage("二");
  settle();
  ASSERT_EQ(rows(), (std::vector<std::string>{"time", "一", "二"}));
  const std::string id = chat->messages()[0]->id.text();
  // Index 1 here and index 0 in messages() are the same message, because the data source also
  // counts the time row.
  ASSERT_EQ(chat->dataSource()[1].model->status(), ImDeliveryState::failed);

  // Holding the delivery keeps the message in the delivering state long enough to check it and to
  // tap a second time.
  im->setTiming(ScriptedImClient::Timing::held);
  tapResend(1);
  ASSERT_EQ(calls("resendMessage").size(), 1u);
  EXPECT_EQ(textAt(calls("resendMessage")[0].arguments, "id"), id);
  EXPECT_EQ(chat->dataSource()[1].model->status(), ImDeliveryState::delivering);
  // A second tap while it is on its way sends nothing.
  tapResend(1);
  EXPECT_EQ(calls("resendMessage").size(), 1u);

  im->releaseHeld();
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "一", "二"}));
  EXPECT_EQ(chat->dataSource()[1].model->messageId().text(), id);
  EXPECT_EQ(chat->dataSource()[1].model->status(), ImDeliveryState::delivered);
}

// Sending needs both the highest quality preset and a completed export; each unsent case lacks
// just one of them.
TEST_F(ConversationSendingTest, APickedMovieIsSentOnlyOnceItsExportCompleted) {
  struct Case {
    const char* what;
    std::vector<std::string> presets;
    ExportResult::Status status;
    std::string source;
    bool sent;
  } cases[] = {
      {"completed", {ExportPreset::highestQuality}, ExportResult::Status::completed, "clip.mov", true},
      {"failed", {ExportPreset::highestQuality}, ExportResult::Status::failed, "clip.mov", false},
      {"cancelled", {ExportPreset::highestQuality}, ExportResult::Status::cancelled, "clip.mov", false},
      {"no highest quality", {ExportPreset::passthrough}, ExportResult::Status::completed, "clip.mov", false},
      {"already MPEG-4", {ExportPreset::highestQuality}, ExportResult::Status::completed, "clip.mp4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openChat(false, peerRecord());
    // Calls and exports pile up across the rounds, so both are emptied before the next pick.
    im->clearCalls();
    devices.exporter.exports.clear();
    devices.exporter.presets = c.presets;
    devices.exporter.status = c.status;
    const std::filesystem::path source = movie(c.source);
    devices.photos.nextPick = FakePhotoLibrary::movie(source);
    auto* panel = dynamic_cast<DXChatBarMoreView*>(chat->chatToolBar()->moreView());
    ASSERT_NE(panel, nullptr);
    panel->takeVideoAction();
    settle();
    EXPECT_EQ(calls("sendMessage").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(source), !c.sent) << "the movie goes only once it was sent";
    // A case without the needed preset may record no export, so the paths are compared only if
    // there is one. The clip.mp4 case matters most, as its source already has the extension of the
    // sent video.
    if (!devices.exporter.exports.empty()) {
      EXPECT_NE(devices.exporter.exports[0].output, devices.exporter.exports[0].movie) << "never onto the source";
    }
    if (c.sent) {
      EXPECT_EQ(lastBody()["name"], "video.mp4");
      EXPECT_EQ(rows().back(), "#3");
    } else {
      EXPECT_EQ(hint(), "视频失败");
    }
  }
}

}  // namespace
}  // namespace qzv::test
