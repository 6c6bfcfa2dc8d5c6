// What the account models share in sending their messages and keeping the
// parts of the replies: one send with inputs, one registration of a keeper
// that runs only for succeeded messages, and readers of reply parts that
// leave a property empty when the reply lacks its key.
//
// Free functions; main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace qzv {

// Sends the message `name` from `model` for `requester` (the board that asks;
// the model itself when null) with the members of `inputs` as its inputs.
ApiMessagePtr sendWithInputs(ApiResponder& model, std::string name, ApiResponder* requester,
                             const Json& inputs = Json::object());

// Runs `keep` with the reply envelope ("resultData") of every succeeded
// message named `name` that reaches `model`; other states keep nothing.
void keepReplies(ApiResponder& model, std::string name, std::function<void(const Json& reply)> keep);

// The reply's value under `key`; null when the reply lacks it.
Json replyValue(const Json& reply, std::string_view key);
// The reply's list under `key`; an empty list unless the reply holds a list there.
Json replyList(const Json& reply, std::string_view key);

}  // namespace qzv
