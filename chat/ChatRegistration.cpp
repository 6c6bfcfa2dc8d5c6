/*
 * Hooks the chat into the program's shared registries. A request to open a conversation is turned
 * into a finished ChatViewController here, and other code can ask the registered test whether a
 * given screen is the one-to-one chat with a certain name.
 */
#include "chat/ChatRegistration.h"

#include "chat/ChatPhotoSlideCell_iPhone.h"
#include "chat/ChatViewController.h"
#include "common/BoardOpening.h"
#include "common/ConversationFinder.h"
#include "common/OpenConversation.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerChat(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("chat");
  app.shared<CellClasses>().add<ChatPhotoSlideCell_iPhone>();
  registerOpener<OpenConversation>(app, [](Application& app, const OpenConversation& request) {
    auto chat = std::make_shared<ChatViewController>(app, request.chatter, request.isGroup);
    if (!request.title.empty()) chat->navigationItem().setTitle(request.title);
    chat->setUserData(request.userData);
    chat->setBlackUser(request.blackUser);
    chat->setDetailNew(request.detailNew);
    return chat;
  });
  app.shared<ConversationFinder>().registerTest([](const ViewController& controller, std::string_view chatter) {
    auto* chat = dynamic_cast<const ChatViewController*>(&controller);
    // A group screen fails the test even when its group id equals the name asked for.
    return chat && !chat->isGroup() && chat->chatter() == chatter;
  });
}

}  // namespace qzv
