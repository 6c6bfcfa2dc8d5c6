/*
 * Builds the signed-in world that the conversation tests run in and gives them ways to store
 * messages, open a chat and read its rows. The constructor puts the scripted client and the member
 * record in place, storeTexts or a test's own messages fill the client, openChat creates the
 * screen, and settle lets it catch up before rows or hintCount look at it. The names "me", "peer"
 * and "g1" tie records, messages and chats together and have to match everywhere.
 */
#include "tests/chat/ConversationFixture.h"

#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/window/Window.h"

#include <chrono>

namespace qzv::test {

ConversationFixture::ConversationFixture() {
  auto client = std::make_shared<ScriptedImClient>(app());
  // A plain pointer for the tests; the app holds the client once the local shared pointer is gone.
  im = client.get();
  app().install<ImClient>(client);
  im->setSignedIn(ImUserName("me"));
  app().shared<CurrentUserStore>().replace(Json{{"user_id", "1"},
                                               {"user_hxid", "me"},
                                               {"user_nick", "我"},
                                               {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1/me.png"}}})}});
  // Comes last, so the scripted client, the signed-in name and the member record are already there
  // when the subsystems are set up.
  registerSubsystems(app());
}

std::int64_t ConversationFixture::nowMs() {
  using namespace std::chrono;
  // Reads the loop's clock and not the system's, so stamps move with the time a test advances.
  return duration_cast<milliseconds>(app().loop().now().time_since_epoch()).count();
}

Json ConversationFixture::peerRecord() {
  return Json{{"user_id", "2"},
              {"user_hxid", "peer"},
              {"user_nick", "小明"},
              {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1/peer.png"}}})}};
}

// "peer" is second in the member list, so finding it takes a real search by name and not just the
// first entry.
Json ConversationFixture::groupRecord() {
  return Json{{"group_id", "501"},
              {"hx_group_id", "g1"},
              {"group_name", "跑步群"},
              {"group_imgs", Json::array({{{"img_url", "http://127.0.0.1/g1.png"}}})},
              {"group_members", Json::array({{{"user", {{"user_id", "3"}, {"user_hxid", "third"}}}},
                                             {{"user", {{"user_id", "2"}, {"user_hxid", "peer"}}}}})}};
}

ImMessage ConversationFixture::make(std::string from, ImMessageBody body, std::int64_t timestamp, bool group) {
  ImMessage message;
  message.from = ImUserName(from);
  // An own message belongs to the chat with "peer"; a received one belongs to the chat with its
  // sender, so one from "stranger" lands in a separate conversation.
  message.conversation = group ? ImConversationId::withGroup(ImGroupId("g1"))
                               : ImConversationId::withUser(ImUserName(from == "me" ? "peer" : from));
  message.timestamp = timestamp;
  message.isRead = from == "me";
  message.deliveryState = from == "me" ? ImDeliveryState::delivered : ImDeliveryState::pending;
  message.bodies.push_back(std::move(body));
  return message;
}

void ConversationFixture::storeTexts(int count, std::int64_t gapMs) {
  const std::int64_t last = nowMs() - dayMs;
  std::vector<ImMessage> batch;
  // With 3 texts a minute apart the stamps are last - 120000, last - 60000 and last, so the
  // numbering follows the time.
  for (int i = 0; i < count; ++i)
    batch.push_back(text("peer", "第" + std::to_string(i + 1) + "条", last - (count - 1 - i) * gapMs));
  im->receiveOffline(std::move(batch));
  screen.runUntilIdle();
}

ChatViewController& ConversationFixture::openChat(bool group, Json userData, std::string black, std::string detailNew) {
  chat = std::make_shared<ChatViewController>(app(), group ? "g1" : "peer", group);
  chat->navigationItem().setTitle(group ? "跑步群" : "小明");
  chat->setUserData(std::move(userData));
  chat->setBlackUser(std::move(black));
  chat->setDetailNew(std::move(detailNew));
  // Everything the opener hands over is set before this, so it is there when the screen loads. The
  // returned reference lasts only as long as chat keeps this controller.
  open(chat);
  return *chat;
}

void ConversationFixture::settle() {
  // Draining the queue can post to the loop and the loop can refill the queue, so the two take
  // turns. The fixed eight rounds guarantee an end. The chat may be null, before one is opened or
  // after a test lets it go.
  for (int round = 0; round < 8; ++round) {
    if (chat && chat->messageQueue()) chat->messageQueue()->drain();
    screen.runUntilIdle();
  }
  screen.window().layoutIfNeeded();
}

std::vector<std::string> ConversationFixture::rows() const {
  std::vector<std::string> shown;
  for (const ChatRow& row : chat->dataSource()) {
    if (row.isTime())
      shown.push_back("time");
    else if (row.model->type == 1)
      shown.push_back(row.model->content);
    else
      shown.push_back("#" + std::to_string(row.model->type));
  }
  return shown;
}

int ConversationFixture::hintCount(const std::string& text) {
  int count = 0;
  // Looks only at direct children of the root view, and only at huds in text mode, so a progress
  // spinner isn't counted.
  for (const auto& layer : screen.window().rootView().subviews())
    if (auto* hud = dynamic_cast<ProgressHud*>(layer.get()); hud && hud->mode() == HudMode::text)
      count += hud->labelText() == text;
  return count;
}

}  // namespace qzv::test
