// The one signal dispatch of the client. Views, cells, boards and plain
// view controllers are responders. Each class of a responder declares its
// name in its constructor (declareClass, base classes first, which is the
// order constructors run) and registers its signal handlers there, keyed by
// the signal's name and optionally the class that raised it. A class
// names itself once, in the constant `declaredClass` that its constructor,
// its handlers and its registration (CellClasses::add<C>()) read:
//
//   class LoginBoard_iPhone : public Board {
//    public:
//     static constexpr std::string_view declaredClass = "LoginBoard_iPhone";
//   ...
//   LoginBoard_iPhone::LoginBoard_iPhone(Application& app) : Board(app) {
//     declareClass(declaredClass);
//     handle(declaredClass, "commit", &LoginBoard_iPhone::commit);
//     handle("WILL_ACTIVE", [this](ViewSignal& s) { ... });
//   }
//
// A responder that receives a signal runs, for every class of its chain
// from the base class on, that class's most specific handler: the one for
// (raising class, name) first, else the one for the name alone. It has
// handled the signal when any handler ran. dispatch() hands a signal to its
// source and then along nextResponder() (superviews, then the owning board)
// until one responder handles it; a signal nobody handles is dropped.
//
// Owned by whoever owns the concrete object (usually through shared_ptr,
// which keeps a responder alive while its handlers run). Main-loop thread only.
#pragma once

#include "platform/ui/signal/ViewSignal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qzv {

class SignalResponder : public std::enable_shared_from_this<SignalResponder> {
 public:
  using SignalHandler = std::function<void(ViewSignal&)>;

  virtual ~SignalResponder() = default;
  SignalResponder(const SignalResponder&) = delete;
  SignalResponder& operator=(const SignalResponder&) = delete;

  // The most derived declared class ("LoginBoard_iPhone").
  const std::string& className() const;
  // Every declared class, base first ("View", "TemplateCell", "MainTabbar_iPhone").
  const std::vector<std::string>& classChain() const { return classChain_; }
  bool isKindOf(std::string_view className) const;

  // Runs this responder's handlers for `signal` (see above) and marks it
  // handled when any ran. Returns whether any ran. A model hands its signals
  // to each observer this way.
  bool receive(ViewSignal& signal);

  // Where a signal this responder does not handle goes next; null ends the path.
  virtual SignalResponder* nextResponder() const { return nullptr; }

  // Offers `signal` to `first`, then along nextResponder(), until one
  // handles it. Returns whether one did.
  static bool dispatch(SignalResponder& first, ViewSignal& signal);

  // `callback` bound to this responder's life: the returned callable does
  // nothing once the responder is gone and keeps it alive while `callback`
  // runs. For replies of services, timers and clients that may come late.
  // Requires a responder owned by a shared_ptr (so not in its constructor).
  template <class Callback>
  auto guarded(Callback callback) {
    return [alive = weak_from_this(), callback = std::move(callback)](auto&&... args) {
      if (auto owner = alive.lock()) callback(std::forward<decltype(args)>(args)...);
    };
  }

 protected:
  SignalResponder() = default;

  // Appends a class to the chain; the handlers registered after it belong to it.
  void declareClass(std::string_view className);
  // A handler of the current class for `signalName` from any class.
  void handle(std::string signalName, SignalHandler handler);
  // A handler of the current class for `signalName` raised by `sourceClass`.
  void handle(std::string_view sourceClass, std::string signalName, SignalHandler handler);
  template <class Self>
  void handle(std::string signalName, void (Self::*method)(ViewSignal&)) {
    handle(std::string_view(), std::move(signalName), method);
  }
  template <class Self>
  void handle(std::string_view sourceClass, std::string signalName, void (Self::*method)(ViewSignal&)) {
    Self* self = static_cast<Self*>(this);
    handle(sourceClass, std::move(signalName), [self, method](ViewSignal& s) { (self->*method)(s); });
  }

 private:
  struct Entry {
    std::size_t classIndex;  // into classChain_
    std::string sourceClass;  // empty: any
    std::string signalName;
    SignalHandler handler;
  };
  const Entry* find(std::size_t classIndex, const ViewSignal& signal) const;

  std::vector<std::string> classChain_;
  std::vector<Entry> entries_;
};

}  // namespace qzv
