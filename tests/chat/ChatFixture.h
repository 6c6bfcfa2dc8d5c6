// The chat core under test: a screen (window, fixed text metrics) with a
// scripted instant-messaging client signed in as "me", messages of every
// type made on the spot, rows shown on a screen that records the router
// events reaching it.
#pragma once

#include "chat/EMChatViewCell.h"
#include "chat/MessageModel.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/responder/RouterEvents.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ui/ScreenTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

// A screen at the end of the responder chain: takes every router event.
class EventJournal : public ViewController, public RouterEventResponder {
 public:
  struct Event {
    std::string name;
    RouterInfo info;
  };
  using ViewController::ViewController;
  bool routerEvent(const std::string& name, const RouterInfo& info) override {
    events.push_back({name, info});
    return true;
  }
  std::vector<std::string> names() const;
  // The model of the event's "message".
  static MessageModelPtr modelOf(const Event& event);

  std::vector<Event> events;
};

class ChatFixture : public ScreenTest {
 protected:
  ChatFixture();

  // A message of `from` in the one-to-one chat with "peer" (or in group
  // "g1"), its body of `body`.
  ImMessagePtr message(ImMessageBody body, std::string from = "peer", bool group = false);
  // The model of that message as MessageModelManager builds it.
  MessageModelPtr model(ImMessageBody body, std::string from = "peer", bool group = false);
  // A picture file of `width` x `height` in the test's folder.
  std::filesystem::path pictureFile(int width, int height);

  // A row of `model` on the screen at (0, top), laid out.
  std::shared_ptr<EMChatViewCell> showRow(const MessageModelPtr& model, Points top = 0);

  ScriptedImClient* im = nullptr;
  std::shared_ptr<EventJournal> journal;

 private:
  int pictures_ = 0;
};

}  // namespace qzv::test
