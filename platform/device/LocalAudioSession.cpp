/*
 * Remembers the audio settings it is given and answers the record permission by trying the
 * configured input.
 */
#include "platform/device/LocalAudioSession.h"

#include "platform/device/AudioInput.h"
#include "platform/device/LocalAudioDevice.h"

#include "platform/core/Application.h"

namespace qzv {

LocalAudioSession::LocalAudioSession(Application& app) : audioInput_(LocalAudioDevice::configuredInput(app)) {}

bool LocalAudioSession::setCategory(AudioCategory category) {
  category_ = category;
  return true;
}

bool LocalAudioSession::setActive(bool active) {
  active_ = active;
  return true;
}

void LocalAudioSession::requestRecordPermission(std::function<void(bool granted)> answer) {
  // The input is opened as a trial and discarded at once. The answer runs before this method
  // returns, not from the main loop.
  bool granted = static_cast<bool>(AudioInput::open(audioInput_, 11025, 1));
  if (answer) answer(granted);
}

}  // namespace qzv
