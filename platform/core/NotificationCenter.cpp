/*
 * Keeps one list of handlers with the names they observe and calls the matching ones within post()
 * itself. observe() gives each entry an id and wraps it in an Observation, which calls end() with
 * that id to erase the entry. Since handlers may add or end observations while a post runs, post()
 * goes by ids and looks each one up again.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace qzv {

bool Notification::objectIsTrue() const {
  const bool* flag = std::any_cast<bool>(&object);
  return flag && *flag;
}

Observation NotificationCenter::observe(std::string name, Handler handler) {
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, std::move(name), std::move(handler)});
  return Observation(*this, alive_, id);
}

void NotificationCenter::end(std::uint64_t id) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.id == id; });
}

bool NotificationCenter::contains(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.id == id; });
}

void NotificationCenter::post(const Notification& notification) {
  // Handlers may change entries_ and so invalidate its iterators, but ids stay good. An
  // observation added during this post is not in the list and first hears the next one.
  std::vector<std::uint64_t> ids;
  for (const auto& entry : entries_)
    if (entry.name == notification.name) ids.push_back(entry.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.id == id; });
    if (it == entries_.end()) continue;
    // Calling through the entry itself would destroy or move the function while it runs, also when
    // a handler's new observation makes the vector grow.
    Handler handler = it->handler;  // the handler may end its own observation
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
