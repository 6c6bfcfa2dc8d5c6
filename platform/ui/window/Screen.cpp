/*
 * Reads the screen height once, at construction, and orders the template suffixes by it.
 */
#include "platform/ui/window/Screen.h"

#include "platform/core/Application.h"

namespace qzv {

Screen::Screen(Application& app) {
  // When asInt yields nothing, the default height stays.
  if (std::optional<long long> height = asInt(app.settings().values().value("screen_height", Json())))
    size_.height = static_cast<Points>(*height);
}

std::vector<std::string> Screen::templateVariants() const {
  if (isTall()) return {"-568h@2x", "-568h", "@2x", ""};
  return {"@2x", ""};
}

}  // namespace qzv
