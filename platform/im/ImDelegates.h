// The registered delegates of an ImClient implementation and the posting of
// reports to them on the main loop. A report posted for "every delegate"
// reaches the delegates registered when it runs, so one removed meanwhile is
// never called. Owned by the client; register and remove on the main loop,
// post from any thread.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/im/ImClientDelegate.h"

#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class ImDelegates {
 public:
  explicit ImDelegates(MainLoop& loop);
  ImDelegates(const ImDelegates&) = delete;
  ImDelegates& operator=(const ImDelegates&) = delete;

  // Registering an object again keeps one registration.
  void add(ImClientDelegate& delegate);
  void remove(ImClientDelegate& delegate);
  void addDevice(ImDeviceDelegate& delegate);
  void removeDevice(ImDeviceDelegate& delegate);

  // Posts `report` for each chat delegate (or device delegate).
  void post(std::function<void(ImClientDelegate&)> report);
  void postDevice(std::function<void(ImDeviceDelegate&)> report);
  // Posts a completion; it is dropped when the registry is gone by then.
  void postCompletion(std::function<void()> completion);

  std::size_t count() const { return chat_.size(); }

 private:
  MainLoop& loop_;
  std::vector<ImClientDelegate*> chat_;
  std::vector<ImDeviceDelegate*> device_;
  std::shared_ptr<ImDelegates*> self_;
};

}  // namespace qzv
