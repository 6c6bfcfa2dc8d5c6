// One instant message as the client hands it out: its one body (text, image,
// voice, video or location), its extension dictionary and its state.
//
// Messages are shared objects (ImMessagePtr). The chat screens change
// `isReadAcked`, `deliveryState` and the extension on the object they hold;
// the client changes the delivery and download states of the objects it
// returned from sendMessage and of those passed to the fetch operations. Both
// happen on the main loop; a message that another thread reads must not
// change meanwhile. A stored extension is kept as its text and parsed at its
// first read, once, whichever thread reads it first.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImIds.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

enum class ImBodyType { text = 1, image = 2, video = 3, location = 4, voice = 5 };

enum class ImDeliveryState { pending = 0, delivering = 1, delivered = 2, failed = 3 };

// Whether a body's file (or its thumbnail) is on the device. `downloading`
// also covers a file that is waiting to be fetched.
enum class ImDownloadState { downloading = 0, downloaded = 1, failed = 2 };

struct ImSize {
  int width = 0;
  int height = 0;
  bool operator==(const ImSize&) const = default;
};

struct ImCoordinate {
  double latitude = 0;
  double longitude = 0;
};

// A recorded voice clip: what the recorder hands out and playback takes.
struct ImVoice {
  std::filesystem::path localPath;
  std::string displayName;
  int duration = 0;  // whole seconds, at least 1
};

struct ImMessageBody {
  ImBodyType type = ImBodyType::text;
  std::string text;                         // text
  std::string displayName;                  // image, video, voice
  ImSize size;                              // image: the picture; video: unknown here (0 x 0)
  ImSize thumbnailSize;                     // image
  std::filesystem::path localPath;          // image, video, voice: the file on the device
  std::filesystem::path thumbnailLocalPath; // image
  std::string remotePath;                   // the service's id of the file
  std::string thumbnailRemotePath;
  ImDownloadState downloadState = ImDownloadState::downloaded;
  ImDownloadState thumbnailDownloadState = ImDownloadState::downloaded;
  int duration = 0;                         // voice: whole seconds
  ImCoordinate coordinate;                  // location
  std::string address;                      // location
  double compressionQuality = 1.0;          // image being sent: JPEG quality 0..1

  // Bodies to send. Files are read when the message is sent.
  static ImMessageBody makeText(std::string text);
  // A picture file (PNG or JPEG); the client compresses it and makes the thumbnail.
  static ImMessageBody makeImage(std::filesystem::path picture, std::string displayName, double compressionQuality);
  static ImMessageBody makeVoice(const ImVoice& voice);
  static ImMessageBody makeVideo(std::filesystem::path movie, std::string displayName);
  static ImMessageBody makeLocation(double latitude, double longitude, std::string address);

  // The voice object of a voice body, for playback.
  ImVoice voice() const { return ImVoice{localPath, displayName, duration}; }
  bool hasFile() const { return type == ImBodyType::image || type == ImBodyType::video || type == ImBodyType::voice; }
};

struct ImMessage {
  ImMessageId id;
  // The sender as the service authenticated it; never taken from the extension.
  ImUserName from;
  // The conversation the message belongs to (the `chatter`).
  ImConversationId conversation = ImConversationId::withUser(ImUserName());
  std::int64_t timestamp = 0;  // milliseconds since 1970
  bool isRead = false;
  bool isReadAcked = false;    // sent: a read receipt came; received: acknowledged
  ImDeliveryState deliveryState = ImDeliveryState::pending;
  std::vector<ImMessageBody> bodies;  // one body

  bool isGroup() const { return conversation.isGroup(); }
  // In a group chat the member who wrote it; empty otherwise.
  ImUserName groupSenderName() const { return isGroup() ? from : ImUserName(); }
  // Requires a body.
  const ImMessageBody& body() const { return bodies.front(); }
  ImMessageBody& body() { return bodies.front(); }

  // The extension dictionary: an object, or null when the message has none.
  const Json& ext() const;
  // Replaces the extension. The client refuses to send or save one that is
  // neither an object nor null.
  void setExt(Json ext);
  // The extension as stored JSON text, parsed at the first ext(); text that
  // is not JSON reads as null.
  void setExtText(std::string text);

 private:
  struct Extension;
  // Null when there is none. Copies of a message share it; it never changes
  // once parsed, and setExt replaces it rather than changing it.
  std::shared_ptr<Extension> ext_;
};

using ImMessagePtr = std::shared_ptr<ImMessage>;

// A read receipt: `reader` read the message `messageId` of `conversation`.
struct ImReadReceipt {
  ImMessageId messageId;
  ImUserName reader;
  ImConversationId conversation = ImConversationId::withUser(ImUserName());
};

}  // namespace qzv
