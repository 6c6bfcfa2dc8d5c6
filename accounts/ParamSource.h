// Where the business parameters of an operation row take their values from:
// a message input, a key of the input "dict", a setting, a credential item,
// the own member id or a fixed value. A row lists its sources in the order
// the request carries them; collectInOrder() turns the list into the row's
// collector. A source whose value is absent adds nothing, so its key is
// neither signed nor sent.
//
// Plain values; readers run on the main-loop thread while a message is sending.
#pragma once

#include "platform/api/ApiOperation.h"
#include "platform/core/Application.h"
#include "platform/core/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

struct ParamSource {
  std::string key;
  // The value for one message; nullopt (or null) when absent.
  std::function<std::optional<Json>(const ApiMessage&)> read;
};

// A collector that adds each source's value in the order given.
ApiOperation::Collector collectInOrder(std::vector<ParamSource> sources);

// `key` = the message input `input`.
ParamSource fromInput(std::string key, std::string input);
// `key` = the member `dictKey` of the input "dict".
ParamSource fromDict(std::string key, std::string dictKey);
// `key` = the setting `setting`, read when the message is sending.
ParamSource fromSetting(Application& app, std::string key, std::string setting);
// `key` = the secure credential item `item`, read when the message is sending.
ParamSource fromCredential(Application& app, std::string key, std::string item);
// `key` = the stored member's "user_id" as text, read when the message is sending.
ParamSource fromOwnId(Application& app, std::string key);
// `key` = the field `field` of the stored member's record, read when the message is sending.
ParamSource fromStoredMember(Application& app, std::string key, std::string field);
// `key` = `value`, always.
ParamSource fixedValue(std::string key, Json value);

}  // namespace qzv
