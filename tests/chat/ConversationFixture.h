// The conversation screen under test: a client signed in as "me" (its
// member record stored) with a scripted instant-messaging client and test
// doubles of every phone service, messages stored or arriving on the spot,
// and a chat opened on a stack as an opener would. settle() runs the loop
// and the screen's row queue until both are idle, without moving the clock.
#pragma once

#include "chat/ChatViewController.h"
#include "platform/core/Json.h"
#include "platform/im/ImMessage.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/device/FakeDeviceServices.h"
#include "tests/support/ui/ScreenTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

class ConversationFixture : public ScreenTest {
 protected:
  // Stored messages lie a day before the clock's present, a minute apart.
  static constexpr std::int64_t dayMs = 86'400'000;

  ConversationFixture();

  std::int64_t nowMs();

  // The member records of the chats: "peer" (user_id 2) and group "g1".
  static Json peerRecord();
  static Json groupRecord();

  // A message of `from` in the chat with "peer" (or in group "g1" when `group`).
  static ImMessage make(std::string from, ImMessageBody body, std::int64_t timestamp, bool group = false);
  static ImMessage text(std::string from, std::string words, std::int64_t timestamp, bool group = false) {
    return make(std::move(from), ImMessageBody::makeText(std::move(words)), timestamp, group);
  }
  // `count` texts of "peer", oldest first, `gapMs` apart, ending a day ago.
  void storeTexts(int count, std::int64_t gapMs = 60'000);

  // Opens the chat with "peer" (or group "g1") on a new stack.
  ChatViewController& openChat(bool group = false, Json userData = nullptr, std::string black = "white",
                               std::string detailNew = "");
  void settle() override;

  // The rows: "time" for a time row, else the message's text (or "#type").
  std::vector<std::string> rows() const;
  std::vector<ScriptedImClient::Call> calls(std::string_view operation) const { return im->callsOf(operation); }
  // How many hints reading `text` are on the window, shown or going.
  int hintCount(const std::string& text);

  FakeDeviceServices devices{screen.app()};
  ScriptedImClient* im = nullptr;
  std::shared_ptr<ChatViewController> chat;
};

}  // namespace qzv::test
