/*
 * Describes the address requests as a table that pairs each server operation with the sources of
 * its parameters. A source is a function run against the message, so values come from the inputs
 * AddrModel attached.
 */
#include "orders/AddrController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"

#include <vector>

namespace qzv {

namespace {

using A = AddrController;
using Op = ApiOperation;

// `key` = the member `formKey` of the input "data".
ParamSource fromForm(std::string key, std::string formKey) {
  // A missing form, a missing member and a null member all give no value.
  return {std::move(key), [formKey = std::move(formKey)](const ApiMessage& message) -> std::optional<Json> {
            const Json* form = message.input("data");
            const Json* value = form ? member(*form, formKey) : nullptr;
            if (!value || value->is_null()) return std::nullopt;
            return *value;
          }};
}

std::vector<ApiOperation> addressRows(Application& app) {
  std::vector<ParamSource> form;
  for (const char* key : {"ids", "names", "code", "address", "name", "mobile", "is_default"})
    form.push_back(fromForm(key, key));
  // Takes its list by value, so `form` stays unchanged for reuse.
  auto withUid = [&app](std::vector<ParamSource> sources) {
    sources.push_back(fromOwnId(app, "uid"));
    return sources;
  };
  std::vector<ParamSource> edit = form;
  edit.push_back(fromForm("aid", "aid"));
  // The delete request sends the input "aid" under the parameter name "ids".
  return {
      Op::of(A::getAddr, withUid({fromInput("state", "state")})),
      Op::of(A::addUserAddr, withUid(form)),
      Op::of(A::getUserAddrDetail, withUid({fromInput("aid", "aid")})),
      Op::of(A::editUserAddr, withUid(edit)),
      Op::of(A::delUserAddr, withUid({fromInput("ids", "aid")})),
  };
}

}  // namespace

AddrController::AddrController(Application& app) : ApiController(app, className, addressRows(app)) {}

}  // namespace qzv
