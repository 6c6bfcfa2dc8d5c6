/*
 * Walks up the responder chain from the sender and stops at the first taker.
 */
#include "platform/ui/responder/RouterEvents.h"

#include "platform/ui/signal/SignalResponder.h"

#include <memory>

namespace qzv {

bool RouterEvents::send(SignalResponder& from, const std::string& name, const RouterInfo& userInfo) {
  for (SignalResponder* responder = &from; responder; responder = responder->nextResponder()) {
    // Keeps the responder alive through its turn, since the handler may release it before
    // nextResponder is read.
    auto keepAlive = responder->weak_from_this().lock();
    if (auto* taker = dynamic_cast<RouterEventResponder*>(responder); taker && taker->routerEvent(name, userInfo))
      return true;
  }
  return false;
}

}  // namespace qzv
