// Router events: a named event with an info dictionary that a view (a chat
// bubble) sends up the responder chain (its superviews: row content, row,
// table, the screen's view, then the screen) until a responder that
// implements RouterEventResponder takes it. A responder that does not
// take it lets it go on, as does every responder without the interface.
//
//   RouterEvents::send(*bubble, "kRouterEventAudioBubbleTapEventName", {{"message", model}});
//
// Stateless; main-loop thread only.
#pragma once

#include <any>
#include <map>
#include <string>

namespace qzv {

class SignalResponder;

using RouterInfo = std::map<std::string, std::any>;

class RouterEventResponder {
 public:
  virtual ~RouterEventResponder() = default;
  // Returns true to take the event (it goes no further), false to pass it on.
  virtual bool routerEvent(const std::string& name, const RouterInfo& userInfo) = 0;
};

class RouterEvents {
 public:
  // Offers the event to `from`, then to each next responder, until one
  // takes it. Returns whether one did.
  static bool send(SignalResponder& from, const std::string& name, const RouterInfo& userInfo = {});
};

}  // namespace qzv
