// One operation as its controller declares it: its name, how it travels and
// where it goes. The controller's header holds one constant per operation,
// which the models and the tests use as its name and the controller's table
// builds its row from (ApiOperation::of), so nothing of it is written twice:
//
//   static constexpr ServerOperation getLogin{className, "getLogin", ApiVerb::get, "qzv.user.login.get"};
//   static constexpr auto getAccessToken =
//       ServerOperation::outside(className, "getAccessToken", ApiVerb::get, "wechat_token_url");
//
// A literal value type; the texts it points to must outlive it (constants).
#pragma once

#include "platform/api/OperationName.h"

#include <string_view>

namespace qzv {

// GET carries the parameters in the query string, POST as form fields,
// multipart as a multipart form once a file part exists (plain form without).
enum class ApiVerb { get, post, multipart };

class ServerOperation : public OperationName {
 public:
  // An operation calling the server method `serverMethod` at the client's
  // signed endpoint.
  constexpr ServerOperation(std::string_view controller, std::string_view operation, ApiVerb verb,
                            std::string_view serverMethod)
      : OperationName(controller, operation), verb_(verb), serverMethod_(serverMethod) {}
  // An operation calling an outside endpoint whose address the build
  // setting `addressKey` holds.
  static constexpr ServerOperation outside(std::string_view controller, std::string_view operation, ApiVerb verb,
                                           std::string_view addressKey) {
    ServerOperation op(controller, operation, verb, {});
    op.outsideAddressKey_ = addressKey;
    return op;
  }

  constexpr ApiVerb verb() const { return verb_; }
  // Empty for an outside endpoint.
  constexpr std::string_view serverMethod() const { return serverMethod_; }
  // Empty: the client's signed endpoint.
  constexpr std::string_view outsideAddressKey() const { return outsideAddressKey_; }

 private:
  ApiVerb verb_;
  std::string_view serverMethod_;
  std::string_view outsideAddressKey_;
};

}  // namespace qzv
