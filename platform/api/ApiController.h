// The base of the server-area classes (UserController, WearsController, ...).
// A controller is a table of operations; a message named
// "message.<ClassName>.<operation>" is delivered to its operation at every
// state change, and one shared mechanism does what a state change asks:
//   sending:   set the row's time-out, collect the business values, sign them
//              with the installed RequestSigner, and start the transfer on the
//              installed HttpTransport to the endpoint (server + "api_path");
//              parameters: the signed system values, then the business values
//              in the row's order, every value as text; a collector that
//              refused the values fails the message and nothing is sent;
//   succeeded: keep a JSON-object reply as "resultData" and log it without its
//              secret keys; any other reply fails the message;
//   failed, cancelled: log what arrived (as JSON without secrets, or as text).
// Request addresses and parameters are never logged, nor anything of an
// unlogged row or an outside endpoint.
//
// A controller declares one ServerOperation constant per operation and
// builds its rows from them with ApiOperation's builder; every row must name
// this controller.
//
// One instance per class, held by the Application (app.shared<UserController>()),
// made at launch; it registers itself with the ApiMessageCenter while it lives.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiOperation.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class ApiMessage;

class ApiController {
 public:
  // Throws std::invalid_argument when a row names another controller.
  ApiController(Application& app, std::string_view className, std::vector<ApiOperation> operations,
                SystemParamOrder order = SystemParamOrder::methodSecond);
  virtual ~ApiController();
  ApiController(const ApiController&) = delete;
  ApiController& operator=(const ApiController&) = delete;

  const std::string& className() const { return className_; }
  // The row of `operation`, or nullptr.
  const ApiOperation* operation(std::string_view name) const;
  const std::vector<ApiOperation>& operations() const { return operations_; }

  // The address of the signed endpoint: the "server" setting and "api_path".
  std::string endpoint() const;

  // Handles one state change of a message of this class. A message naming
  // no operation of the table fails.
  void route(ApiMessage& message);

 protected:
  Application& app() const { return app_; }

 private:
  void send(ApiMessage& message, const ApiOperation& operation);
  void keepReply(ApiMessage& message, const ApiOperation& operation);
  void logFailure(const ApiMessage& message) const;

  Application& app_;
  std::string className_;
  std::vector<ApiOperation> operations_;
  SystemParamOrder order_;
};

}  // namespace qzv
