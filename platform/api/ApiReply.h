// The one reading of a server reply: the envelope a succeeded message keeps
// ("resultData") with its "msgInfo" {"msg", "msgdetail"} and "result". A
// reply is accepted when "msg" is "Success"; it is a refusal when "msg" is
// anything else; and it tells nothing when "msgInfo" or its "msg" is absent
// (then hasMsg() is false). Boards and models read reply parts through it.
//
// A view over a message that must outlive it. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class ApiMessage;

class ApiReply {
 public:
  explicit ApiReply(const ApiMessage& message);

  const ApiMessage& message() const { return message_; }
  // The reply envelope; an empty object unless the message succeeded.
  const Json& envelope() const;

  // Whether "msgInfo" carries a "msg".
  bool hasMsg() const;
  // "msg" is "Success".
  bool accepted() const;
  // "msg" and "msgdetail" of "msgInfo"; "" when absent.
  std::string msg() const;
  std::string msgdetail() const;
  // "result", read as number or text; nullopt when absent or no number.
  std::optional<long long> result() const;

  // The value under `key`; null when the reply lacks it.
  Json value(std::string_view key) const;
  // The list under `key`; an empty list unless the reply holds a list there.
  Json list(std::string_view key) const;
  // The text under `key` (numbers as text); "" when absent.
  std::string text(std::string_view key) const;

 private:
  const Json* msgInfo() const;

  const ApiMessage& message_;
};

}  // namespace qzv
