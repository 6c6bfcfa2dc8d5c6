// Plays a member's video introduction: the device's movie page for the
// address (http and https only), presented over the window; it closes
// itself when playback finishes or the person taps "完成".
//
// Stateless. Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class Application;

class IntroductionMovie {
 public:
  // False when nothing could be shown (no web address, no player or page).
  static bool play(Application& app, const std::string& address);
};

}  // namespace qzv
