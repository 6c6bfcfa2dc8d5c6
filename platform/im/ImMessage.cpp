/*
 * Keeps a message's extension in a shared holder that parses stored text at the first read, and
 * builds the bodies to send. The setters swap the holder and leave the old one untouched, so
 * earlier copies of the message keep their extension.
 */
#include "platform/im/ImMessage.h"

#include <mutex>

namespace qzv {

struct ImMessage::Extension {
  std::string text;  // parsed into `value` at the first read, then cleared
  std::once_flag parsed;
  Json value;
};

const Json& ImMessage::ext() const {
  static const Json none;
  // The caller gets a reference, so the null answer needs an object that outlives the call.
  if (!ext_) return none;
  Extension& ext = *ext_;
  std::call_once(ext.parsed, [&ext] {
    // Text that does not parse leaves the value null, and it is not tried again.
    if (auto value = parseJson(ext.text)) ext.value = std::move(*value);
    // Swapping with a temporary releases the buffer, which clear() may keep.
    std::string().swap(ext.text);
  });
  return ext.value;
}

void ImMessage::setExt(Json ext) {
  if (ext.is_null()) {
    ext_.reset();
    return;
  }
  auto made = std::make_shared<Extension>();
  // Uses up the flag, so ext() returns this value without its parse step.
  std::call_once(made->parsed, [&] { made->value = std::move(ext); });
  ext_ = std::move(made);
}

void ImMessage::setExtText(std::string text) {
  ext_ = std::make_shared<Extension>();
  ext_->text = std::move(text);
}

ImMessageBody ImMessageBody::makeText(std::string text) {
  ImMessageBody body;
  body.type = ImBodyType::text;
  body.text = std::move(text);
  return body;
}

ImMessageBody ImMessageBody::makeImage(std::filesystem::path picture, std::string displayName,
                                       double compressionQuality) {
  ImMessageBody body;
  body.type = ImBodyType::image;
  body.localPath = std::move(picture);
  body.displayName = std::move(displayName);
  body.compressionQuality = compressionQuality;
  return body;
}

ImMessageBody ImMessageBody::makeVoice(const ImVoice& voice) {
  ImMessageBody body;
  body.type = ImBodyType::voice;
  body.localPath = voice.localPath;
  body.displayName = voice.displayName;
  body.duration = voice.duration;
  return body;
}

ImMessageBody ImMessageBody::makeVideo(std::filesystem::path movie, std::string displayName) {
  ImMessageBody body;
  body.type = ImBodyType::video;
  body.localPath = std::move(movie);
  body.displayName = std::move(displayName);
  return body;
}

// Expects degrees within -90 to 90 and -180 to 180, since the JSON reader rejects others.
ImMessageBody ImMessageBody::makeLocation(double latitude, double longitude, std::string address) {
  ImMessageBody body;
  body.type = ImBodyType::location;
  body.coordinate = ImCoordinate{latitude, longitude};
  body.address = std::move(address);
  return body;
}

}  // namespace qzv
