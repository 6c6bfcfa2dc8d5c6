// The options the instant-messaging client takes with a picture sent from
// a chat: its JPEG compression quality, 0.6 for every picture. Plain value.
#pragma once

namespace qzv {

struct ChatImageOptions {
  static constexpr double chatQuality = 0.6;
  double compressionQuality = chatQuality;
};

}  // namespace qzv
