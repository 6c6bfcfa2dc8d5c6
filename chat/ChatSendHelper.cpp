#include "chat/ChatSendHelper.h"

#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"

namespace qzv {

ImMessagePtr ChatSendHelper::sendTextMessageWithString(Application& app, const std::string& text,
                                                       const std::string& toUsername, bool isChatGroup,
                                                       bool requireEncryption, const Json& ext) {
  ImClient* im = app.find<ImClient>();
  if (!im || requireEncryption) return nullptr;
  const ImConversationId to = isChatGroup ? ImConversationId::withGroup(ImGroupId(toUsername))
                                          : ImConversationId::withUser(ImUserName(toUsername));
  if (!im->openConversation(to)) return nullptr;
  auto sent = im->sendMessage(to, ImMessageBody::makeText(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(text)), ext);
  return sent ? sent.value() : nullptr;
}

}  // namespace qzv
