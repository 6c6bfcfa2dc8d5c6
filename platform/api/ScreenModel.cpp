#include "platform/api/ScreenModel.h"

#include "platform/api/ApiMessage.h"

#include <algorithm>

namespace qzv {

ScreenModel::ScreenModel(Application& app) : ApiResponder(app) {}

ScreenModel::~ScreenModel() {
  for (ApiResponder* observer : observers_) std::erase(observer->observed_, this);
}

void ScreenModel::addObserver(ApiResponder& observer) {
  if (hasObserver(observer)) return;
  observers_.push_back(&observer);
  observer.observed_.push_back(this);
}

void ScreenModel::removeObserver(ApiResponder& observer) {
  if (!hasObserver(observer)) return;
  forget(observer);
  std::erase(observer.observed_, this);
  for (const auto& message : messagesInFlight())
    if (message->sender() == this && message->requester() == &observer) message->cancel();
}

bool ScreenModel::hasObserver(const ApiResponder& observer) const {
  return std::find(observers_.begin(), observers_.end(), &observer) != observers_.end();
}

void ScreenModel::handleMessage(ApiMessage& message) {
  ApiResponder::handleMessage(message);
  const auto observers = observers_;
  for (ApiResponder* observer : observers)
    if (hasObserver(*observer)) observer->handleMessage(message);
}

void ScreenModel::forget(const ApiResponder& observer) { std::erase(observers_, &observer); }

}  // namespace qzv
