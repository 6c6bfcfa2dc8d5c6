#include "platform/ui/signal/ObserverSignals.h"

#include "platform/api/ScreenModel.h"
#include "platform/ui/signal/SignalResponder.h"

#include <memory>
#include <utility>
#include <vector>

namespace qzv {

bool ObserverSignals::raise(const ScreenModel& model, const std::string& modelClass, const std::string& name,
                            std::any object) {
  // Each observer is kept alive for the dispatch and skipped when an earlier
  // handler made it stop observing.
  std::vector<std::pair<ApiResponder*, std::shared_ptr<SignalResponder>>> receivers;
  for (ApiResponder* observer : model.observers())
    if (auto* responder = dynamic_cast<SignalResponder*>(observer))
      if (auto alive = responder->weak_from_this().lock()) receivers.emplace_back(observer, std::move(alive));
  bool handled = false;
  for (auto& [observer, responder] : receivers) {
    if (!model.hasObserver(*observer)) continue;
    ViewSignal signal(modelClass, name, object);
    handled = responder->receive(signal) || handled;
  }
  return handled;
}

}  // namespace qzv
