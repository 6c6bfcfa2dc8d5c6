/*
 * Reads the parts of a reply through envelope(), which stands in an empty object unless the
 * message succeeded, so the other readers need no state check of their own.
 */
#include "platform/api/ApiReply.h"

#include "platform/api/ApiMessage.h"

namespace qzv {

namespace {
// Static, because envelope() hands out a reference that must outlive the call.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}
}  // namespace

ApiReply::ApiReply(const ApiMessage& message) : message_(message) {}

const Json& ApiReply::envelope() const {
  const Json* data = message_.succeeded() ? message_.resultData() : nullptr;
  return data ? *data : emptyObject();
}

const Json* ApiReply::msgInfo() const {
  const Json* info = member(envelope(), "msgInfo");
  return info && info->is_object() ? info : nullptr;
}

// A null "msg" counts as absent, but an empty text counts as present: {"msg": ""} gives true here
// and false from accepted(), which makes it a refusal.
bool ApiReply::hasMsg() const {
  const Json* info = msgInfo();
  const Json* msg = info ? member(*info, "msg") : nullptr;
  return msg && !msg->is_null();
}

bool ApiReply::accepted() const { return msg() == "Success"; }

std::string ApiReply::msg() const {
  const Json* info = msgInfo();
  return info ? textAt(*info, "msg") : std::string();
}

std::string ApiReply::msgdetail() const {
  const Json* info = msgInfo();
  return info ? textAt(*info, "msgdetail") : std::string();
}

std::optional<long long> ApiReply::result() const { return intAt(envelope(), "result"); }

// Returns a copy, so the value may be kept after the message is gone, unlike the reference from
// envelope().
Json ApiReply::value(std::string_view key) const {
  const Json* found = member(envelope(), key);
  return found ? *found : Json();
}

Json ApiReply::list(std::string_view key) const {
  const Json* found = member(envelope(), key);
  return found && found->is_array() ? *found : Json::array();
}

std::string ApiReply::text(std::string_view key) const { return textAt(envelope(), key); }

}  // namespace qzv
