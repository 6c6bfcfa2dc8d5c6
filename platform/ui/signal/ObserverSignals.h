// Signals from a model to its observers: a ScreenModel has no superviews,
// so its signals go to each observer that is a signal responder (a board),
// in the order they were added, each running its own handlers.
//
// Stateless; main-loop thread only.
#pragma once

#include <any>
#include <string>

namespace qzv {

class ScreenModel;

class ObserverSignals {
 public:
  // Raises "signal.<modelClass>.<name>" with `object` to every observer of
  // `model`. Returns whether any observer handled it.
  static bool raise(const ScreenModel& model, const std::string& modelClass, const std::string& name,
                    std::any object = {});
};

}  // namespace qzv
