/*
 * Sets up a signed-in chat and makes its messages, models and rows. The constructor installs the
 * scripted client and opens the journal as the screen; model passes a hand-made message through
 * MessageModelManager, and showRow puts its cell into the journal's view, where router events get
 * recorded. Message ids and picture names draw on one counter, so they do not repeat within a
 * fixture.
 */
#include "tests/chat/ChatFixture.h"

#include "chat/MessageModelManager.h"
#include "tests/support/render/SamplePictures.h"

#include <fstream>

namespace qzv::test {

std::vector<std::string> EventJournal::names() const {
  std::vector<std::string> list;
  for (const Event& event : events) list.push_back(event.name);
  return list;
}

MessageModelPtr EventJournal::modelOf(const Event& event) {
  // No "message" entry gives null; an entry of another type makes the cast throw.
  auto it = event.info.find("message");
  return it == event.info.end() ? nullptr : std::any_cast<MessageModelPtr>(it->second);
}

ChatFixture::ChatFixture() {
  auto client = std::make_shared<ScriptedImClient>(app());
  // Only a plain pointer is kept; the app's shared one keeps the client alive.
  im = client.get();
  app().install<ImClient>(client);
  im->setSignedIn(ImUserName("me"));
  journal = std::make_shared<EventJournal>(app());
  screen.open(journal);
}

ImMessagePtr ChatFixture::message(ImMessageBody body, std::string from, bool group) {
  auto message = std::make_shared<ImMessage>();
  message->id = ImMessageId("m" + std::to_string(++pictures_));
  message->from = ImUserName(from);
  // An own message belongs to the chat with "peer", as its sender is not the other side; one from
  // "bob" goes to the chat with "bob".
  message->conversation = group ? ImConversationId::withGroup(ImGroupId("g1"))
                                : ImConversationId::withUser(ImUserName(from == "me" ? "peer" : from));
  message->timestamp = 1'400'000'000'000;
  message->bodies.push_back(std::move(body));
  return message;
}

MessageModelPtr ChatFixture::model(ImMessageBody body, std::string from, bool group) {
  return MessageModelManager::modelWithMessage(*im, message(std::move(body), std::move(from), group));
}

std::filesystem::path ChatFixture::pictureFile(int width, int height) {
  std::filesystem::path file = screen.testApp().dataDir() / ("picture" + std::to_string(++pictures_) + ".png");
  std::ofstream(file, std::ios::binary) << patternPng(width, height);
  return file;
}

std::shared_ptr<EMChatViewCell> ChatFixture::showRow(const MessageModelPtr& model, Points top) {
  auto cell = EMChatViewCell::make(app(), *model, EMChatViewCell::cellIdentifierForMessageModel(*model));
  cell->setFrame(Rect{0, top, 320, EMChatViewCell::heightForMessageModel(app(), *model)});
  cell->setMessageModel(model);
  journal->view()->addSubview(cell);
  screen.window().layoutIfNeeded();
  cell->layoutIfNeeded();
  return cell;
}

}  // namespace qzv::test
