/*
 * Keeps the registered chat and device delegates and passes reports to them, and completions to
 * their callers, through the main loop. The lists are read when a posted task runs, not when it is
 * posted, so a delegate removed in between gets nothing.
 */
#include "platform/im/ImDelegates.h"

#include <algorithm>

namespace qzv {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void removeItem(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Calls `report` on each entry of a copy of `list` that is still registered.
template <class T>
void reportTo(const std::vector<T*>& list, const std::function<void(T&)>& report) {
  // The copy keeps the iteration valid when a report adds or removes delegates. One removed by an
  // earlier report is skipped; one added waits for the next report.
  std::vector<T*> snapshot = list;
  for (T* delegate : snapshot)
    if (std::find(list.begin(), list.end(), delegate) != list.end()) report(*delegate);
}

}  // namespace

ImDelegates::ImDelegates(MainLoop& loop) : loop_(loop), self_(std::make_shared<ImDelegates*>(this)) {}

void ImDelegates::add(ImClientDelegate& delegate) { addOnce(chat_, delegate); }
void ImDelegates::remove(ImClientDelegate& delegate) { removeItem(chat_, delegate); }
void ImDelegates::addDevice(ImDeviceDelegate& delegate) { addOnce(device_, delegate); }
void ImDelegates::removeDevice(ImDeviceDelegate& delegate) { removeItem(device_, delegate); }

void ImDelegates::post(std::function<void(ImClientDelegate&)> report) {
  // The task holds only a weak reference, so a report still queued when this object is destroyed
  // is dropped.
  std::weak_ptr<ImDelegates*> weak = self_;
  loop_.post([weak, report = std::move(report)] {
    if (auto self = weak.lock()) reportTo((*self)->chat_, report);
  });
}

void ImDelegates::postDevice(std::function<void(ImDeviceDelegate&)> report) {
  std::weak_ptr<ImDelegates*> weak = self_;
  loop_.post([weak, report = std::move(report)] {
    if (auto self = weak.lock()) reportTo((*self)->device_, report);
  });
}

void ImDelegates::postCompletion(std::function<void()> completion) {
  // Calling an empty std::function would throw on the main loop.
  if (!completion) return;
  std::weak_ptr<ImDelegates*> weak = self_;
  loop_.post([weak, completion = std::move(completion)] {
    if (weak.lock()) completion();
  });
}

}  // namespace qzv
