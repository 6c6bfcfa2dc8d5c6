/*
 * Wraps text, pictures, voice, video and places into message bodies and sends them through one
 * common step. That step picks the user or group conversation, opens it and passes the body on
 * with the extension. The callers get a message or null, so they need a single check for failure.
 */
#include "chat/ChatSendHelper.h"

#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"

namespace qzv {

ImMessagePtr ChatSendHelper::sendMessage(Application& app, const std::string& toUsername, ImMessageBody body,
                                         bool isChatGroup, bool requireEncryption, const Json& ext) {
  ImClient* im = app.find<ImClient>();
  // Refused before the conversation is opened, so a request for encryption leaves no trace in the
  // client.
  if (!im || requireEncryption) return nullptr;
  // The same string is read as a group id or a user name depending on the flag; a wrong flag
  // addresses a different conversation.
  const ImConversationId to = isChatGroup ? ImConversationId::withGroup(ImGroupId(toUsername))
                                          : ImConversationId::withUser(ImUserName(toUsername));
  // Opening comes first, and a conversation that cannot be opened ends the attempt with the body
  // unsent.
  if (!im->openConversation(to)) return nullptr;
  auto sent = im->sendMessage(to, std::move(body), ext);
  // The client's error is dropped here: a caller learns that sending failed, not why.
  return sent ? sent.value() : nullptr;
}

ImMessagePtr ChatSendHelper::sendTextMessageWithString(Application& app, const std::string& text,
                                                       const std::string& toUsername, bool isChatGroup,
                                                       bool requireEncryption, const Json& ext) {
  // The conversion happens before the body is made, so the message handed back carries the
  // converted text too, not what was typed.
  return sendMessage(app, toUsername,
                     ImMessageBody::makeText(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(text)),
                     isChatGroup, requireEncryption, ext);
}

ImMessagePtr ChatSendHelper::sendImageMessageWithImage(Application& app, const std::filesystem::path& picture,
                                                       const std::string& toUsername, bool isChatGroup,
                                                       bool requireEncryption, const Json& ext,
                                                       ChatImageOptions options) {
  // The body gets this fixed name whatever the picture file is called; of the options, the
  // compression quality is what is used.
  return sendMessage(app, toUsername, ImMessageBody::makeImage(picture, "image.jpg", options.compressionQuality),
                     isChatGroup, requireEncryption, ext);
}

ImMessagePtr ChatSendHelper::sendVoice(Application& app, const ImVoice& voice, const std::string& toUsername,
                                       bool isChatGroup, bool requireEncryption, const Json& ext) {
  return sendMessage(app, toUsername, ImMessageBody::makeVoice(voice), isChatGroup, requireEncryption, ext);
}

ImMessagePtr ChatSendHelper::sendVideo(Application& app, const std::filesystem::path& movie,
                                       const std::string& toUsername, bool isChatGroup, bool requireEncryption,
                                       const Json& ext) {
  return sendMessage(app, toUsername, ImMessageBody::makeVideo(movie, "video.mp4"), isChatGroup,
                     requireEncryption, ext);
}

ImMessagePtr ChatSendHelper::sendLocationLatitude(Application& app, double latitude, double longitude,
                                                  const std::string& address, const std::string& toUsername,
                                                  bool isChatGroup, bool requireEncryption, const Json& ext) {
  return sendMessage(app, toUsername, ImMessageBody::makeLocation(latitude, longitude, address), isChatGroup,
                     requireEncryption, ext);
}

}  // namespace qzv
