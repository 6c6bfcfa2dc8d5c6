/*
 * Keeps a responder's class names and handlers in two flat lists and runs the matching ones for a
 * signal. Each handler is filed under the class declared last, so a constructor must declare its
 * class before registering. Dispatch walks the responder path, receive walks one responder's
 * classes from base to derived, and find picks at most one entry per class.
 */
#include "platform/ui/signal/SignalResponder.h"

#include <algorithm>

namespace qzv {

const std::string& SignalResponder::className() const {
  static const std::string none;
  return classChain_.empty() ? none : classChain_.back();
}

bool SignalResponder::isKindOf(std::string_view className) const {
  return std::find(classChain_.begin(), classChain_.end(), className) != classChain_.end();
}

void SignalResponder::declareClass(std::string_view className) { classChain_.emplace_back(className); }

void SignalResponder::handle(std::string signalName, SignalHandler handler) {
  handle(std::string_view(), std::move(signalName), std::move(handler));
}

void SignalResponder::handle(std::string_view sourceClass, std::string signalName, SignalHandler handler) {
  // With the chain "Board", "LoginBoard_iPhone" the owner is 1, so a derived handler is stored
  // beside the base's handler for the same signal and both run. Only a repeat by the same class
  // replaces the earlier one.
  std::size_t owner = classChain_.empty() ? 0 : classChain_.size() - 1;
  for (Entry& entry : entries_)
    if (entry.classIndex == owner && entry.sourceClass == sourceClass && entry.signalName == signalName) {
      entry.handler = std::move(handler);
      return;
    }
  entries_.push_back({owner, std::string(sourceClass), std::move(signalName), std::move(handler)});
}

const SignalResponder::Entry* SignalResponder::find(std::size_t classIndex, const ViewSignal& signal) const {
  const Entry* general = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.classIndex != classIndex || entry.signalName != signal.name()) continue;
    if (entry.sourceClass == signal.className()) return &entry;
    // Remembered rather than returned, since an entry for the exact raising class may still
    // follow.
    if (entry.sourceClass.empty()) general = &entry;
  }
  return general;
}

bool SignalResponder::receive(ViewSignal& signal) {
  // Keeps this responder alive while its handlers run (one may pop its board).
  std::shared_ptr<SignalResponder> keepAlive = weak_from_this().lock();
  bool handled = false;
  // At least one pass, so handlers registered before any class was declared, filed under index 0,
  // still run.
  std::size_t classes = std::max<std::size_t>(classChain_.size(), 1);
  for (std::size_t index = 0; index < classes; ++index) {
    const Entry* entry = find(index, signal);
    if (!entry) continue;
    SignalHandler handler = entry->handler;  // a handler may register others
    if (!handled) signal.markHandled(this);
    handled = true;
    handler(signal);
  }
  return handled;
}

bool SignalResponder::dispatch(SignalResponder& first, ViewSignal& signal) {
  for (SignalResponder* responder = &first; responder;) {
    // Held past receive, because nextResponder() is read from this object after its handlers ran.
    std::shared_ptr<SignalResponder> keepAlive = responder->weak_from_this().lock();
    if (responder->receive(signal)) return true;
    responder = responder->nextResponder();
  }
  return false;
}

}  // namespace qzv
