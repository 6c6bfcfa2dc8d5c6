// This machine's audio configuration. The record permission is granted when
// the configured audio input can be opened (a readable sound file or a
// generated tone) and refused otherwise; the route is remembered, since this
// machine has one output. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/AudioSession.h"

#include <string>

namespace qzv {

class Application;

class LocalAudioSession final : public AudioSession {
 public:
  // Reads the input from the build setting "audio_input".
  explicit LocalAudioSession(Application& app);
  explicit LocalAudioSession(std::string audioInput) : audioInput_(std::move(audioInput)) {}

  bool setCategory(AudioCategory category) override;
  AudioCategory category() const override { return category_; }
  bool setActive(bool active) override;
  bool isActive() const override { return active_; }
  void requestRecordPermission(std::function<void(bool granted)> answer) override;
  void setOutputRoute(AudioRoute route) override { route_ = route; }
  AudioRoute outputRoute() const override { return route_; }

 private:
  std::string audioInput_;
  AudioCategory category_ = AudioCategory::ambient;
  bool active_ = false;
  AudioRoute route_ = AudioRoute::speaker;
};

}  // namespace qzv
