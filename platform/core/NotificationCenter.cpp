#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace qzv {

bool Notification::objectIsTrue() const {
  const bool* flag = std::any_cast<bool>(&object);
  return flag && *flag;
}

void NotificationCenter::observe(const void* owner, std::string name, Handler handler) {
  entries_.push_back(Entry{nextId_++, owner, std::move(name), std::move(handler)});
}

void NotificationCenter::remove(const void* owner) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.owner == owner; });
}

void NotificationCenter::remove(const void* owner, std::string_view name) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.owner == owner && entry.name == name; });
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::uint64_t> ids;
  for (const auto& entry : entries_)
    if (entry.name == notification.name) ids.push_back(entry.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.id == id; });
    if (it == entries_.end()) continue;
    Handler handler = it->handler;  // the handler may remove its own entry
    handler(notification);
  }
}

void NotificationCenter::post(std::string name, std::any object, Json userInfo) {
  post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; }));
}

}  // namespace qzv
