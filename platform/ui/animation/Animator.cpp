/*
 * Moves view properties from their current values to their targets on the main loop. run() queues
 * an animation with its own end timer and a ticker shared by all; tick() starts those whose delay
 * has passed and writes interpolated values, while finish() writes the exact targets and reports
 * completion. begin() first takes over matching tracks of other animations, which can end those
 * and run their completions. Because such a completion may start or end animations, entries are
 * looked up by id.
 */
#include "platform/ui/animation/Animator.h"

#include "platform/core/Application.h"
#include "platform/ui/view/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

constexpr Duration kFrameInterval = Duration(16'667);

using Values = std::array<double, 4>;

// Slots the property does not use are zero, so interpolating all four slots leaves them at zero.
Values read(View& view, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::frame: {
      const Rect& f = view.frame();
      return {f.x, f.y, f.width, f.height};
    }
    case AnimatedProperty::alpha: return {view.alpha(), 0, 0, 0};
    case AnimatedProperty::rotation: return {view.rotation(), 0, 0, 0};
    case AnimatedProperty::contentOffset:
      if (auto* scroll = dynamic_cast<ScrollView*>(&view)) {
        Point offset = scroll->contentOffset();
        return {offset.x, offset.y, 0, 0};
      }
      break;
  }
  return {};
}

void write(View& view, AnimatedProperty property, const Values& v) {
  switch (property) {
    case AnimatedProperty::frame: view.setFrame({v[0], v[1], v[2], v[3]}); break;
    case AnimatedProperty::alpha: view.setAlpha(v[0]); break;
    case AnimatedProperty::rotation: view.setRotation(v[0]); break;
    case AnimatedProperty::contentOffset:
      if (auto* scroll = dynamic_cast<ScrollView*>(&view)) scroll->setContentOffset({v[0], v[1]});
      break;
  }
}

// Maps elapsed fraction t in 0..1 to progress, with cubic curves apart from linear. For easeInOut,
// t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375, so the two
// halves mirror each other.
double ease(AnimationCurve curve, double t) {
  switch (curve) {
    case AnimationCurve::linear: return t;
    case AnimationCurve::easeIn: return t * t * t;
    case AnimationCurve::easeOut: return 1 - std::pow(1 - t, 3);
    case AnimationCurve::easeInOut: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
  }
  return t;
}

bool sameProperty(const Animation::Track& a, const Animation::Track& b) {
  // Compares ownership rather than locked pointers, so two different views that have both been
  // destroyed do not count as the same one.
  return a.property == b.property && !a.view.owner_before(b.view) && !b.view.owner_before(a.view);
}

}  // namespace

Animator::Animator(Application& app) : loop_(app.loop()) {}

Animator::~Animator() {
  // The timer callbacks capture this, so none may fire after the Animator is gone. Completions of
  // animations still running are not called.
  if (ticker_) loop_.cancel(ticker_);
  for (Running& running : running_) loop_.cancel(running.endTimer);
}

void Animator::run(Animation animation) {
  const Duration delay = animation.options_.delay;
  const Duration total = delay + animation.options_.duration;
  std::uint64_t id = nextId_++;
  running_.push_back({id, std::move(animation), loop_.now() + delay});
  // With nothing to wait for, no timer is made: finish() begins the animation, writes the targets
  // and calls the completion before run() returns.
  if (total <= Duration(0)) {
    finish(id);
    return;
  }
  // running_ is a list, so this reference stays valid while begin() erases other entries.
  Running& running = running_.back();
  if (delay <= Duration(0)) begin(running);
  // The end is timed from now, not from the start of movement: a delay of 0.2 s and a duration of
  // 0.3 s finish at 0.5 s.
  running.endTimer = loop_.after(total, [this, id] { finish(id); });
  ensureTicking();
}

bool Animator::isAnimating(const View& view) const {
  for (const Running& running : running_)
    for (const auto& track : running.animation.tracks_)
      if (track.view.lock().get() == &view) return true;
  return false;
}

// Removes from every other animation, waiting ones included, the tracks that the newcomer also
// animates. If alpha is halfway from 0 to 1, a newcomer that begins from the current state starts
// at what is shown; otherwise alpha is first set to 1 and the newcomer starts there.
void Animator::takeOver(const Running& newcomer) {
  bool fromCurrent = newcomer.animation.options_.beginFromCurrentState;
  std::vector<std::uint64_t> emptied;
  for (Running& other : running_) {
    if (other.id == newcomer.id) continue;
    auto& tracks = other.animation.tracks_;
    for (auto it = tracks.begin(); it != tracks.end();) {
      bool taken = std::any_of(newcomer.animation.tracks_.begin(), newcomer.animation.tracks_.end(),
                               [&](const Animation::Track& mine) { return sameProperty(mine, *it); });
      if (!taken) {
        ++it;
        continue;
      }
      if (!fromCurrent)
        if (auto view = it->view.lock()) write(*view, it->property, it->to);
      it = tracks.erase(it);
    }
    // Only noted here, since erasing the entry would break the walk over running_.
    if (tracks.empty()) emptied.push_back(other.id);
  }
  for (std::uint64_t id : emptied) {
    auto it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    Animation::Completion completion = std::move(it->animation.completion_);
    loop_.cancel(it->endTimer);
    running_.erase(it);
    if (completion) completion(false);
  }
}

void Animator::begin(Running& running) {
  running.started = true;
  // Must come before the start values are read, because it may move a property to the earlier
  // animation's target.
  takeOver(running);
  for (auto& track : running.animation.tracks_)
    if (auto view = track.view.lock()) track.from = read(*view, track.property);
}

void Animator::tick() {
  TimePoint now = loop_.now();
  std::vector<std::uint64_t> ids;
  // Works from a copy of the ids, as completions run inside begin() may add or remove entries
  // during the pass.
  for (const Running& running : running_) ids.push_back(running.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    if (it == running_.end() || now < it->start) continue;
    if (!it->started) begin(*it);
    double span = static_cast<double>(it->animation.options_.duration.count());
    double elapsed = static_cast<double>(std::chrono::duration_cast<Duration>(now - it->start).count());
    // The clamp holds a late tick at the target until the end timer fires, and a zero duration
    // goes straight to 1 instead of dividing by zero. For example, 0.15 s into 0.3 s gives t =
    // 0.5.
    double t = span > 0 ? std::clamp(elapsed / span, 0.0, 1.0) : 1.0;
    double e = ease(it->animation.options_.curve, t);
    for (auto& track : it->animation.tracks_) {
      auto view = track.view.lock();
      if (!view) continue;
      Values value;
      for (std::size_t i = 0; i < value.size(); ++i) value[i] = track.from[i] + (track.to[i] - track.from[i]) * e;
      write(*view, track.property, value);
    }
  }
  if (running_.empty() && ticker_) {
    loop_.cancel(ticker_);
    // Zero means no ticker, which lets ensureTicking() make a new one for the next animation.
    ticker_ = 0;
  }
}

void Animator::finish(std::uint64_t id) {
  auto it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
  if (it == running_.end()) return;
  // The end timer can fire before any tick has seen the animation; it still has to take over the
  // properties it is about to set.
  if (!it->started) begin(*it);
  // begin() may have finished other animations; find this one again.
  it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
  for (auto& track : it->animation.tracks_)
    if (auto view = track.view.lock()) write(*view, track.property, track.to);
  // The completion is moved out and the entry erased before the call, so a completion that starts
  // a new animation finds this one already gone.
  Animation::Completion completion = std::move(it->animation.completion_);
  running_.erase(it);
  if (running_.empty() && ticker_) {
    loop_.cancel(ticker_);
    ticker_ = 0;
  }
  if (completion) completion(true);
}

void Animator::ensureTicking() {
  if (!ticker_) ticker_ = loop_.every(kFrameInterval, [this] { tick(); });
}

}  // namespace qzv
