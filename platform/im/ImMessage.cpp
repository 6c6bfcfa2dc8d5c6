#include "platform/im/ImMessage.h"

namespace qzv {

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

ImMessageBody ImMessageBody::makeLocation(double latitude, double longitude, std::string address) {
  ImMessageBody body;
  body.type = ImBodyType::location;
  body.coordinate = ImCoordinate{latitude, longitude};
  body.address = std::move(address);
  return body;
}

}  // namespace qzv
