// The base of the data holders (LoginModel, WearsModel, ...). A model sends
// messages for the boards that observe it, keeps the parts of each reply in
// its own keepers and then forwards the message, in every state, to each
// observer in the order they were added.
//
// The parts every reply has are the base's: for each succeeded message the
// model sent, msgInfo() and result() take that reply's "msgInfo" and
// "result" before the model's own keeper runs. A model writes an operation
// as a send and a keeper:
//
//   keep(UserController::getPrefix, [this](const ApiReply& reply) { feedArray_ = reply.list("mobilePrefixArray"); });
//   ApiMessagePtr PrefixModel::reload(ApiResponder* requester) { return send(UserController::getPrefix, requester); }
//
// An operation that only sends one value as a named input, or nothing, is
// a member of the model named after the operation, called like a method:
//
//   const InputSender getDeposit{*this, PocketController::getDeposit, "dict"};   // model.getDeposit(page, board)
//   const Sender getWalletTotal{*this, PocketController::getWalletTotal};         // model.getWalletTotal(board)
//
// A shared model is the Application's instance; a per-board model is made
// for one board and owned by it. Boards observe models through Board's
// bindings (see ModelBinding), which end with the board. Observers are not
// owned; each is held once. A board leaving a model cancels only the
// messages sent for it.
//
// Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Application.h"
#include "platform/core/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class ApiReply;

class ScreenModel : public ApiResponder {
 public:
  explicit ScreenModel(Application& app);
  ~ScreenModel() override;

  // The shared instance of Model, with `observer` added once (for
  // responders that are no boards; the observer leaves it by hand).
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

  // Keeps the reply's common parts, runs the model's own keeper for the
  // message, then forwards the message to every observer that is still
  // observing when its turn comes.
  void handleMessage(ApiMessage& message) override;

  // "msgInfo" {"msg", "msgdetail"} of the last succeeded reply to this
  // model (null when it had none).
  const Json& msgInfo() const { return msgInfo_; }
  // "result" of that reply, number or text; nullopt when it had none.
  std::optional<long long> result() const { return result_; }

  // Loading hooks of a model; the base does nothing.
  virtual void load() {}
  virtual void unload() {}
  virtual void reload() {}

  bool loaded() const { return loaded_; }
  void setLoaded(bool loaded) { loaded_ = loaded; }

  // Cancels every message of this model in flight, whoever asked for it.
  void cancelRequests() { cancelMessages(); }

  // Sends one operation of its model with no inputs.
  class Sender {
   public:
    Sender(ScreenModel& model, OperationName operation) : model_(model), operation_(operation) {}
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    // As ScreenModel::send for `requester`.
    ApiMessagePtr operator()(ApiResponder* requester = nullptr) const { return model_.send(operation_, requester); }

   private:
    ScreenModel& model_;
    OperationName operation_;
  };

  // Sends one operation of its model with one value as the input `input`.
  class InputSender {
   public:
    InputSender(ScreenModel& model, OperationName operation, std::string_view input)
        : model_(model), operation_(operation), input_(input) {}
    InputSender(const InputSender&) = delete;
    InputSender& operator=(const InputSender&) = delete;
    // As ScreenModel::send for `requester` with the inputs {input: value}.
    ApiMessagePtr operator()(const Json& value, ApiResponder* requester = nullptr) const {
      return model_.send(operation_, requester, {{std::string(input_), value}});
    }

   private:
    ScreenModel& model_;
    OperationName operation_;
    std::string_view input_;
  };

  // Expires when the model is destroyed; bindings hold it weakly.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 protected:
  // Sends the message of `operation` for `requester` (the board that asks;
  // the model itself when null) with the members of `inputs` as its inputs.
  ApiMessagePtr send(const OperationName& operation, ApiResponder* requester, const Json& inputs = Json::object());
  // Runs `keeper` for every succeeded message of `operation`, after the
  // common parts were kept; other states keep nothing.
  void keep(const OperationName& operation, std::function<void(const ApiReply&)> keeper);
  // Forgets the common parts kept so far (a model emptied at sign-out).
  void forgetCommonParts() {
    msgInfo_ = Json();
    result_.reset();
  }

 private:
  friend class ApiResponder;
  void forget(const ApiResponder& observer);

  std::vector<ApiResponder*> observers_;
  Json msgInfo_;
  std::optional<long long> result_;
  bool loaded_ = false;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace qzv
