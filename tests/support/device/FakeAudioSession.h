// An audio session for screen tests: the record permission is scripted (an
// answer at once, or held like an open prompt until answerPrompt) and
// activations are counted.
#pragma once

#include "platform/device/AudioSession.h"
#include "platform/core/Application.h"

#include <functional>
#include <vector>

namespace qzv::test {

class FakeAudioSession final : public AudioSession {
 public:
  explicit FakeAudioSession(Application&) {}
  bool permission = true;
  // False: requests wait, as while the first prompt is open.
  bool answersAtOnce = true;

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
  void requestRecordPermission(std::function<void(bool)> answer) override {
    if (answersAtOnce) return answer(permission);
    prompts.push_back(std::move(answer));
  }
  // Answers the open prompts with `granted`; later requests answer at once.
  void answerPrompt(bool granted) {
    permission = granted;
    answersAtOnce = true;
    auto open = std::move(prompts);
    prompts.clear();
    for (auto& answer : open) answer(granted);
  }
  std::vector<std::function<void(bool)>> prompts;
  void setOutputRoute(AudioRoute route) override { route_ = route; }
  AudioRoute outputRoute() const override { return route_; }
  int activations = 0;

 private:
  AudioCategory category_ = AudioCategory::ambient;
  bool active_ = false;
  AudioRoute route_ = AudioRoute::speaker;
};

}  // namespace qzv::test
