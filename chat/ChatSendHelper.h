// Builds the chat messages of every kind (text, picture, voice, video,
// place) with their one body and hands them to the Application's ImClient
// for sending in the background, opening the conversation first.
// Encryption is not offered by the instant-messaging service: a request for
// it sends nothing.
// Stateless; main-loop thread only.
#pragma once

#include "chat/ChatImageOptions.h"
#include "platform/core/Json.h"
#include "platform/im/ImMessage.h"

#include <filesystem>
#include <string>

namespace qzv {

class Application;

class ChatSendHelper {
 public:
  // Each returns the message the client accepted (state pending), or null
  // when nothing was sent (no ImClient, a bad name, a refused body).

  // `text` with the panel's faces turned into their bracket codes.
  static ImMessagePtr sendTextMessageWithString(Application& app, const std::string& text,
                                                const std::string& toUsername, bool isChatGroup,
                                                bool requireEncryption, const Json& ext);
  // A picture file, named "image.jpg", compressed as `options` says.
  static ImMessagePtr sendImageMessageWithImage(Application& app, const std::filesystem::path& picture,
                                                const std::string& toUsername, bool isChatGroup,
                                                bool requireEncryption, const Json& ext,
                                                ChatImageOptions options = {});
  // A clip the client's recorder returned.
  static ImMessagePtr sendVoice(Application& app, const ImVoice& voice, const std::string& toUsername,
                                bool isChatGroup, bool requireEncryption, const Json& ext);
  // An MPEG-4 file, named "video.mp4".
  static ImMessagePtr sendVideo(Application& app, const std::filesystem::path& movie,
                                const std::string& toUsername, bool isChatGroup, bool requireEncryption,
                                const Json& ext);
  static ImMessagePtr sendLocationLatitude(Application& app, double latitude, double longitude,
                                           const std::string& address, const std::string& toUsername,
                                           bool isChatGroup, bool requireEncryption, const Json& ext);
  // The common step: `body` to `toUsername` with the extension.
  static ImMessagePtr sendMessage(Application& app, const std::string& toUsername, ImMessageBody body,
                                  bool isChatGroup, bool requireEncryption, const Json& ext);
};

}  // namespace qzv
