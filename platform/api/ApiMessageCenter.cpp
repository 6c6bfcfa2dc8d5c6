/*
 * Holds the messages in flight and moves them on through posted steps and a repeating tick, which
 * is what notices time-outs. It also maps class names to the controllers that messages look up.
 * The timer runs only while messages are held: add starts it and dropSettled stops it.
 */
#include "platform/api/ApiMessageCenter.h"

#include "platform/api/ApiController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"

#include <algorithm>

namespace qzv {

ApiMessageCenter::ApiMessageCenter(Application& app) : app_(app) {}

ApiMessageCenter::~ApiMessageCenter() {
  if (timer_) app_.loop().cancel(*timer_);
}

void ApiMessageCenter::add(std::shared_ptr<ApiMessage> message) {
  // Must come before the move below, which leaves the pointer null.
  stepSoon(message);
  live_.push_back(std::move(message));
  if (!timer_) timer_ = app_.loop().every(tickInterval, [this] { tick(); });
}

void ApiMessageCenter::stepSoon(const std::shared_ptr<ApiMessage>& message) {
  app_.loop().post([this, alive = std::weak_ptr<bool>(alive_), weak = std::weak_ptr<ApiMessage>(message)] {
    auto live = weak.lock();
    // The alive_ token is tested before any member is used, because the task can outlive the
    // center.
    if (alive.expired() || !live || live->settled()) return;
    live->step(app_.now());
    dropSettled();
  });
}

std::size_t ApiMessageCenter::liveCount() const {
  // Settled messages may stay in the list until the next dropSettled, so the list's size would
  // count too many.
  return std::count_if(live_.begin(), live_.end(), [](const auto& message) { return !message->settled(); });
}

void ApiMessageCenter::addController(ApiController& controller) {
  controllers_[controller.className()] = &controller;
}

void ApiMessageCenter::removeController(const ApiController& controller) {
  auto found = controllers_.find(controller.className());
  // The pointer comparison keeps a newer controller registered under the same name.
  if (found != controllers_.end() && found->second == &controller) controllers_.erase(found);
}

ApiController* ApiMessageCenter::controller(std::string_view className) const {
  auto found = controllers_.find(className);
  return found == controllers_.end() ? nullptr : found->second;
}

void ApiMessageCenter::tick() {
  // Handlers can add or drop messages during a step, which would invalidate iteration over live_
  // itself.
  const auto turn = live_;
  const TimePoint now = app_.now();
  for (const auto& message : turn)
    if (!message->settled()) message->step(now);
  dropSettled();
}

void ApiMessageCenter::dropSettled() {
  std::erase_if(live_, [](const std::shared_ptr<ApiMessage>& message) { return message->settled(); });
  if (live_.empty() && timer_) {
    app_.loop().cancel(*timer_);
    timer_.reset();
  }
}

}  // namespace qzv
