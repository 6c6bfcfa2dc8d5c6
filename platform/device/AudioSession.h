// The application's shared audio configuration: category, activation, the
// record permission and the output route (loudspeaker or earpiece). An
// Application service (app.install<AudioSession>()); main-loop thread only.
#pragma once

#include <functional>

namespace qzv {

enum class AudioCategory { ambient, playback, record, playAndRecord };
enum class AudioRoute { speaker, earpiece };

class AudioSession {
 public:
  virtual ~AudioSession() = default;

  virtual bool setCategory(AudioCategory category) = 0;
  virtual AudioCategory category() const = 0;
  virtual bool setActive(bool active) = 0;
  virtual bool isActive() const = 0;

  // Asks for the microphone; the answer arrives before the call returns when
  // it is already known, as it always is on this machine.
  virtual void requestRecordPermission(std::function<void(bool granted)> answer) = 0;

  virtual void setOutputRoute(AudioRoute route) = 0;
  virtual AudioRoute outputRoute() const = 0;
};

}  // namespace qzv
