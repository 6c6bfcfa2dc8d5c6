// Named notifications between parts of the client. Posts are synchronous and
// run on the main loop's thread; observers match the name and accept any
// object. An observer is identified by an owner address so that a board can
// stop observing everything at once when it goes away.
#pragma once

#include "platform/core/Json.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qzv {

struct Notification {
  std::string name;
  std::any object;  // the poster, a flag (bool) or a value; empty when none
  Json userInfo;    // null when none

  // The object as a flag: true only when it holds the bool true.
  bool objectIsTrue() const;
  bool hasObject() const { return object.has_value(); }
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Calls `handler` for every later post of `name` until the owner is removed.
  void observe(const void* owner, std::string name, Handler handler);
  // Stops all observations of `owner`, or only those of `name`.
  void remove(const void* owner);
  void remove(const void* owner, std::string_view name);

  // Runs the handlers observing `name`, in the order they were added. A
  // handler removed by an earlier one in the same post is not called.
  void post(const Notification& notification);
  void post(std::string name, std::any object = {}, Json userInfo = nullptr);

  std::size_t observerCount(std::string_view name) const;

 private:
  struct Entry {
    std::uint64_t id;
    const void* owner;
    std::string name;
    Handler handler;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace qzv
