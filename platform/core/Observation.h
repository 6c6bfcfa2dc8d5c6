// One observation of a NotificationCenter, owned by the observer: it ends
// when this object is destroyed, reset or assigned over, so an observer
// that goes away is never called again. Move-only. An observation that
// outlives its centre ends quietly. Main-loop thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace qzv {

class NotificationCenter;

class [[nodiscard]] Observation {
 public:
  // An observation of nothing.
  Observation() = default;
  Observation(Observation&& other) noexcept;
  Observation& operator=(Observation&& other) noexcept;
  Observation(const Observation&) = delete;
  Observation& operator=(const Observation&) = delete;
  ~Observation();

  // Whether the handler is still called on posts.
  bool active() const;

 private:
  friend class NotificationCenter;
  Observation(NotificationCenter& center, std::weak_ptr<void> centerAlive, std::uint64_t id);
  void end();

  NotificationCenter* center_ = nullptr;
  std::weak_ptr<void> centerAlive_;
  std::uint64_t id_ = 0;
};

}  // namespace qzv
