/*
 * Ties one entry of a NotificationCenter to the life of this object. The raw pointer to the centre
 * is followed only while the weak pointer shows that the centre lives, and a move leaves the
 * source with nothing to end.
 */
#include "platform/core/Observation.h"

#include "platform/core/NotificationCenter.h"

#include <utility>

namespace qzv {

Observation::Observation(NotificationCenter& center, std::weak_ptr<void> centerAlive, std::uint64_t id)
    : center_(&center), centerAlive_(std::move(centerAlive)), id_(id) {}

Observation::Observation(Observation&& other) noexcept
    : center_(std::exchange(other.center_, nullptr)), centerAlive_(std::move(other.centerAlive_)),
      id_(std::exchange(other.id_, 0)) {}

Observation& Observation::operator=(Observation&& other) noexcept {
  if (this != &other) {
    // Without this the entry held so far would stay in the centre with no owner left to erase it.
    end();
    center_ = std::exchange(other.center_, nullptr);
    centerAlive_ = std::move(other.centerAlive_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Observation::~Observation() { end(); }

bool Observation::active() const { return center_ && !centerAlive_.expired() && center_->contains(id_); }

void Observation::end() {
  // The centre destroys alive_ before entries_, so an Observation captured by a stored handler
  // finds it expired here and leaves the list alone.
  if (center_ && !centerAlive_.expired()) center_->end(id_);
  center_ = nullptr;
  centerAlive_.reset();
}

}  // namespace qzv
