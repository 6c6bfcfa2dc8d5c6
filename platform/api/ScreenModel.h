// The base of the data holders (LoginModel, WearsModel, ...). A model sends
// messages for the boards that observe it, keeps the parts of each reply in
// its own handlers (registered with onMessage) and then forwards the message,
// in every state, to each observer in the order they were added.
//
// A shared model is the Application's instance (modelWithObserver); a
// per-board model is made for one board (newModelWithObserver) and owned by
// it. Observers are not owned; each is held once. A board leaving a model
// cancels only the messages sent for it.
//
// Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Application.h"

#include <memory>
#include <vector>

namespace qzv {

class ScreenModel : public ApiResponder {
 public:
  explicit ScreenModel(Application& app);
  ~ScreenModel() override;

  // The shared instance of Model, with `observer` added once.
  template <class Model>
  static Model& modelWithObserver(Application& app, ApiResponder& observer) {
    Model& model = app.shared<Model>();
    model.addObserver(observer);
    return model;
  }
  // A new instance of Model bound to `observer`, owned by the caller.
  template <class Model>
  static std::unique_ptr<Model> newModelWithObserver(Application& app, ApiResponder& observer) {
    auto model = std::make_unique<Model>(app);
    model->addObserver(observer);
    return model;
  }

  // Adds `observer` after the others; an observer already present stays
  // where it is.
  void addObserver(ApiResponder& observer);
  // Removes `observer` and cancels the messages sent for it, and only those.
  void removeObserver(ApiResponder& observer);
  bool hasObserver(const ApiResponder& observer) const;
  const std::vector<ApiResponder*>& observers() const { return observers_; }

  // Runs the model's own handler for the message (keeping the reply's
  // parts), then forwards the message to every observer that is still
  // observing when its turn comes.
  void handleMessage(ApiMessage& message) override;

  // Loading hooks of a model; the base does nothing.
  virtual void load() {}
  virtual void unload() {}
  virtual void reload() {}

  bool loaded() const { return loaded_; }
  void setLoaded(bool loaded) { loaded_ = loaded; }

  // Cancels every message of this model in flight, whoever asked for it.
  void cancelRequests() { cancelMessages(); }

 private:
  friend class ApiResponder;
  void forget(const ApiResponder& observer);

  std::vector<ApiResponder*> observers_;
  bool loaded_ = false;
};

}  // namespace qzv
