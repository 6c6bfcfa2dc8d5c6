/*
 * Recovers the KeyboardInfo held in a notification's object, giving nullopt when the object has
 * another type.
 */
#include "platform/ui/keyboard/KeyboardInfo.h"

namespace qzv {

std::optional<KeyboardInfo> KeyboardInfo::of(const Notification& notification) {
  if (const auto* info = std::any_cast<KeyboardInfo>(&notification.object)) return *info;
  return std::nullopt;
}

}  // namespace qzv
