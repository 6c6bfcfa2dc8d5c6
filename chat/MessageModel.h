// The display model of one chat message, made by MessageModelManager: what a
// row shows (type, side, sender's avatar and nickname, text, picture sizes
// and pictures, voice length and play state, place), and the instant
// message itself, through which the id, the delivery state, the read
// receipt and the extension are read and changed.
//
// Plain data shared by the conversation screen and its rows
// (MessageModelPtr). Built on any thread; shown and changed on the main loop.
#pragma once

#include "platform/im/ImMessage.h"
#include "platform/ui/view/ImageRef.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class MessageModel {
 public:
  // The type of the first body: 1 text, 2 image, 3 video, 4 location, 5
  // voice; other values carry only the common fields.
  int type = 0;
  bool isSender = false;
  bool isRead = false;
  bool isChatGroup = false;
  // The sender as the service names it (the group sender in a group chat).
  std::string username;
  // Set by the conversation screen (sender resolution); none when built.
  std::optional<std::string> headImageURL;
  std::optional<std::string> nickName;

  std::string content;        // text: bracket codes turned into emoji
  ImSize size;                // image: the picture; video: the video body's size
  ImSize thumbnailSize;       // image; video: the video body's size
  std::string imageRemoteURL; // image from another member
  std::string thumbnailRemoteURL;
  ImageRef image;             // own image: the thumbnail's picture; video: the thumbnail
  ImageRef thumbnailImage;    // image and video: the thumbnail's picture
  std::string localPath;      // image and voice: the body's file; video: the thumbnail's
  std::string remotePath;     // voice
  long long time = 0;         // voice: whole seconds
  ImVoice chatVoice;          // voice
  bool isPlaying = false;
  bool isPlayed = false;
  std::string address;        // location
  double latitude = 0;
  double longitude = 0;

  ImMessageBody messageBody;
  ImMessagePtr message;

  // Read through to the message.
  ImMessageId messageId() const { return message ? message->id : ImMessageId(); }
  ImDeliveryState status() const { return message ? message->deliveryState : ImDeliveryState::pending; }
};

using MessageModelPtr = std::shared_ptr<MessageModel>;

}  // namespace qzv
