#include "chat/WQPlaySound.h"

#include "platform/core/Application.h"

namespace qzv {

WQPlaySound::WQPlaySound(Application& app, SystemSoundId sound) : app_(&app), soundId_(sound) {}

WQPlaySound::WQPlaySound(WQPlaySound&& other) noexcept
    : names(std::move(other.names)), keys(std::move(other.keys)), app_(other.app_), soundId_(other.soundId_) {
  other.soundId_ = 0;
}

WQPlaySound::~WQPlaySound() {
  if (soundId_ == 0) return;
  if (SystemSounds* sounds = app_->find<SystemSounds>()) sounds->dispose(soundId_);
}

WQPlaySound WQPlaySound::initForPlayingVibrate(Application& app) { return WQPlaySound(app, SystemSound::vibrate); }

WQPlaySound WQPlaySound::initForPlayingSystemSoundEffectWith(Application& app, const std::string& name,
                                                             const std::string& type) {
  return registered(app, "/System/Library/Audio/UISounds/" + name + "." + type);
}

WQPlaySound WQPlaySound::initForPlayingSoundEffectWith(Application& app, const std::string& file) {
  return registered(app, file);
}

WQPlaySound WQPlaySound::registered(Application& app, const std::string& file) {
  SystemSounds* sounds = app.find<SystemSounds>();
  auto created = sounds ? sounds->createSound(file) : DeviceResult<SystemSoundId>(DeviceError{});
  if (!created) {
    app.log().warning("Failed to create sound " + file);
    return WQPlaySound(app, 0);
  }
  return WQPlaySound(app, created.value());
}

void WQPlaySound::play() {
  if (soundId_ == 0) return;
  if (SystemSounds* sounds = app_->find<SystemSounds>()) sounds->play(soundId_);
}

}  // namespace qzv
