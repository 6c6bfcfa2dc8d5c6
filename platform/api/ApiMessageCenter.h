// Keeps the messages in flight and drives them on the main loop: a message
// takes a step in a task posted when it is added (start sending, then
// waiting) and in one posted when its transfer ends or it fails (settle);
// while any is live, a 10 ms loop timer also steps each one, which settles
// those whose time-out passed. It also knows the one instance of
// each ApiController by class name and routes a message to the controller
// its name names.
//
// One per Application (app.shared<ApiMessageCenter>()). Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class ApiController;
class ApiMessage;

class ApiMessageCenter {
 public:
  static constexpr Duration tickInterval = std::chrono::milliseconds(10);

  explicit ApiMessageCenter(Application& app);
  ~ApiMessageCenter();
  ApiMessageCenter(const ApiMessageCenter&) = delete;
  ApiMessageCenter& operator=(const ApiMessageCenter&) = delete;

  Application& app() const { return app_; }

  // Takes a new message; its first step (sending) comes in a task posted
  // now, never inside this call.
  void add(std::shared_ptr<ApiMessage> message);
  // Posts a step of a message that has something to do (its transfer ended,
  // it failed); a message settled or gone by then is left alone.
  void stepSoon(const std::shared_ptr<ApiMessage>& message);
  // How many messages are not yet settled.
  std::size_t liveCount() const;

  // Controllers register themselves under their class name while they live.
  void addController(ApiController& controller);
  void removeController(const ApiController& controller);
  // The controller for a message's controller name, or nullptr.
  ApiController* controller(std::string_view className) const;

 private:
  void tick();
  void dropSettled();

  Application& app_;
  std::vector<std::shared_ptr<ApiMessage>> live_;
  std::map<std::string, ApiController*, std::less<>> controllers_;
  std::optional<TimerId> timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
