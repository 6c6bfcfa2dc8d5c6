/*
 * Provides a device token and local notifications without a push server. The token is looked up in
 * memory, then in its file, and is otherwise made from random bytes; holdWrites() can postpone
 * writing it. Local notifications wait in scheduled_ under their timer's id until fire() moves
 * them to delivered_ and calls the handler.
 */
#include "platform/device/LocalPushNotifications.h"

#include "platform/device/AtomicFile.h"

#include "platform/core/Application.h"

#include <sys/random.h>

#include <algorithm>
#include <array>

namespace qzv {
namespace {

constexpr std::size_t tokenBytes = 32;

// Two digits per byte, high half first: 0xA5 gives "a5", so a 32-byte token becomes 64 characters.
// The unsigned type keeps bytes from 0x80 up from becoming negative indices.
std::string lowerHex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 0x0f];
  }
  return hex;
}

// The 32 bytes kept in `file`; nullopt when there are none.
std::optional<std::string> keptToken(const std::filesystem::path& file) {
  // A file of any other length counts as no token, so token() makes a new one.
  if (auto kept = AtomicFile::read(file); kept && kept.value().size() == tokenBytes) return kept.value();
  return std::nullopt;
}

}  // namespace

LocalPushNotifications::LocalPushNotifications(Application& app) : app_(app) {}

LocalPushNotifications::~LocalPushNotifications() {
  *alive_ = false;
  // The timers hold a plain this, so they must be cancelled before the object goes.
  cancelAllLocalNotifications();
}

std::filesystem::path LocalPushNotifications::tokenFile() const {
  return app_.dataDir() / "Library" / "DeviceToken";
}

DeviceResult<std::string> LocalPushNotifications::token() {
  if (token_) return *token_;
  if ((token_ = keptToken(tokenFile()))) return *token_;
  std::array<unsigned char, tokenBytes> fresh{};
  // The kernel's random source, which needs no crypto library started at launch.
  if (getentropy(fresh.data(), fresh.size()) != 0) return DeviceError{"no random source for the device token"};
  std::string bytes(reinterpret_cast<const char*>(fresh.data()), fresh.size());
  // While writes are held the token is used from memory, and unkept_ tells holdWrites() to write
  // it on release.
  if (held_) {
    unkept_ = true;
    return *(token_ = std::move(bytes));
  }
  // A token that could not be kept is made again at the next registration.
  auto kept = keep(std::move(bytes));
  if (kept) token_ = kept.value();
  return kept;
}

DeviceResult<std::string> LocalPushNotifications::keep(std::string bytes) {
  const std::filesystem::path file = tokenFile();
  auto written = AtomicFile::write(file, bytes);
  if (!written) return DeviceError{"cannot keep the device token: " + written.error()};
  std::error_code ignored;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               ignored);
  return bytes;
}

void LocalPushNotifications::holdWrites(bool held) {
  held_ = held;
  if (held_ || !unkept_) return;
  unkept_ = false;
  // token_ has a value here, because unkept_ is set together with it. A failed write is logged and
  // the token stays in use.
  auto kept = keep(*token_);
  if (!kept) app_.log().warning("push: " + kept.error());
}

void LocalPushNotifications::registerForRemoteNotifications() {
  // The token is fetched now but reported from the loop, so handlers set right after this call
  // still get the answer.
  auto token = this->token();
  app_.loop().post([this, alive = std::weak_ptr<bool>(alive_), token = std::move(token)] {
    if (alive.expired()) return;
    if (token) {
      if (handlers_.registered) handlers_.registered(lowerHex(token.value()));
    } else if (handlers_.registrationFailed) {
      handlers_.registrationFailed(token.error());
    }
  });
}

void LocalPushNotifications::registerForRemoteNotificationTypes(unsigned types) {
  registerUserNotificationSettings(types);
  registerForRemoteNotifications();
}

void LocalPushNotifications::scheduleLocalNotification(LocalNotification notification) {
  // A fire date in the past gives a wait of zero, not a negative one.
  Duration wait = std::max(Duration::zero(),
                           std::chrono::duration_cast<Duration>(notification.fireDate - app_.now()));
  // The callback needs the timer's id, which after() returns once the callback is already built;
  // the shared cell carries it over. This relies on the callback running after the emplace below.
  auto timer = std::make_shared<TimerId>(0);
  *timer = app_.loop().after(wait, [this, timer] { fire(*timer); });
  scheduled_.emplace(*timer, std::move(notification));
}

std::vector<LocalNotification> LocalPushNotifications::scheduledLocalNotifications() const {
  std::vector<LocalNotification> list;
  for (const auto& [timer, notification] : scheduled_) list.push_back(notification);
  // Notifications with equal dates keep the order in which scheduled_ holds them.
  std::stable_sort(list.begin(), list.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
  return list;
}

void LocalPushNotifications::cancelAllLocalNotifications() {
  for (const auto& [timer, notification] : scheduled_) app_.loop().cancel(timer);
  scheduled_.clear();
}

void LocalPushNotifications::fire(TimerId timer) {
  auto found = scheduled_.find(timer);
  if (found == scheduled_.end()) return;
  LocalNotification notification = std::move(found->second);
  // Removed before the handler runs, so the handler may schedule or cancel notifications, and this
  // one no longer counts as scheduled.
  scheduled_.erase(found);
  delivered_.push_back(notification);
  if (handlers_.localNotification) handlers_.localNotification(notification);
}

}  // namespace qzv
