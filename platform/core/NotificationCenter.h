// Named notifications between parts of the client. Posts are synchronous and
// run on the main loop's thread; observers match the name and accept any
// object. Each observation is an Observation the observer owns: it ends
// with its owner, and nobody removes an observer by hand.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Observation.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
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

  // Calls `handler` for every later post of `name` while the returned
  // observation lives.
  Observation observe(std::string name, Handler handler);

  // Runs the handlers observing `name`, in the order they were added. A
  // handler whose observation an earlier one ended in the same post is not called.
  void post(const Notification& notification);
  void post(std::string name, std::any object = {}, Json userInfo = nullptr);

  std::size_t observerCount(std::string_view name) const;

 private:
  friend class Observation;
  void end(std::uint64_t id);
  bool contains(std::uint64_t id) const;

  struct Entry {
    std::uint64_t id;
    std::string name;
    Handler handler;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  // Expires with the centre, so that a late Observation leaves it alone.
  std::shared_ptr<void> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
