// Runs Animations on the main loop: after the delay each track starts from
// the property's current value and moves along the curve; every frame
// (1/60 s) sets the interpolated value and the end sets the exact target,
// so a test that advances the clock by delay + duration reads the final
// state. A new track on a property that is already animating takes it
// over (see AnimationOptions::beginFromCurrentState). Zero duration and
// delay apply the change at once.
//
// One per Application (app.shared<Animator>()). Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/animation/Animation.h"

#include <cstdint>
#include <list>

namespace qzv {

class Application;

class Animator {
 public:
  // Destroyed before the models and services at shutdown (Application::shared):
  // a running animation's completion may hold a board.
  static constexpr bool holdsViews = true;
  explicit Animator(Application& app);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // Starts `animation`. Its completion runs on the loop when it ends.
  void run(Animation animation);
  // Whether `view` has a property that is animating or waiting to.
  bool isAnimating(const View& view) const;

 private:
  struct Running {
    std::uint64_t id;
    Animation animation;
    TimePoint start;
    bool started = false;
    TimerId endTimer = 0;
  };
  void begin(Running& running);
  void tick();
  void finish(std::uint64_t id);
  void takeOver(const Running& newcomer);
  void ensureTicking();

  MainLoop& loop_;
  std::list<Running> running_;
  std::uint64_t nextId_ = 1;
  TimerId ticker_ = 0;
};

}  // namespace qzv
