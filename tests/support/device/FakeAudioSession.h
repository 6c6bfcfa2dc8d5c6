// An audio session for screen tests: the record permission is scripted and
// activations are counted.
#pragma once

#include "platform/device/AudioSession.h"
#include "platform/core/Application.h"

namespace qzv::test {

class FakeAudioSession final : public AudioSession {
 public:
  explicit FakeAudioSession(Application&) {}
  bool permission = true;

  bool setCategory(AudioCategory category) override {
    category_ = category;
    return true;
  }
  AudioCategory category() const override { return category_; }
  bool setActive(bool active) override {
    active_ = active;
    ++activations;
    return true;
  }
  bool isActive() const override { return active_; }
  void requestRecordPermission(std::function<void(bool)> answer) override { answer(permission); }
  void setOutputRoute(AudioRoute route) override { route_ = route; }
  AudioRoute outputRoute() const override { return route_; }
  int activations = 0;

 private:
  AudioCategory category_ = AudioCategory::ambient;
  bool active_ = false;
  AudioRoute route_ = AudioRoute::speaker;
};

}  // namespace qzv::test
