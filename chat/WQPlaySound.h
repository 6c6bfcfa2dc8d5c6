// One system sound or the vibration, played on demand through the
// system-sound service: the market tab vibrates with it when a new message
// or notice arrives and the reminder settings allow it. A player made from a
// sound file plays that file; one whose file could not be registered plays
// nothing. The player disposes of its sound when it goes.
//
// Owned by whoever plays it (made for one use). Main-loop thread only.
#pragma once

#include "platform/device/SystemSounds.h"
#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace qzv {

class Application;

class WQPlaySound {
 public:
  // The vibration (4095).
  static WQPlaySound initForPlayingVibrate(Application& app);
  // The file "/System/Library/Audio/UISounds/<name>.<type>".
  static WQPlaySound initForPlayingSystemSoundEffectWith(Application& app, const std::string& name,
                                                         const std::string& type);
  // The sound file `file` (a path, relative to the working folder or absolute).
  static WQPlaySound initForPlayingSoundEffectWith(Application& app, const std::string& file);

  WQPlaySound(WQPlaySound&& other) noexcept;
  WQPlaySound& operator=(WQPlaySound&&) = delete;
  WQPlaySound(const WQPlaySound&) = delete;
  ~WQPlaySound();

  SystemSoundId soundID() const { return soundId_; }
  // Plays the sound once, asynchronously; nothing for sound 0.
  void play();

  // Unused properties of the player.
  Json names = Json::object();
  std::vector<std::string> keys;

 private:
  WQPlaySound(Application& app, SystemSoundId sound);
  static WQPlaySound registered(Application& app, const std::string& file);

  Application* app_;
  SystemSoundId soundId_;
};

}  // namespace qzv
