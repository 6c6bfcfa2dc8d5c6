// Where a business parameter of an operation row takes its value from: a
// message input, a key of the input "dict", a setting, a credential item
// or a fixed value (a subsystem adds its own sources, such as the signed-in
// member's id). A row lists its sources in the order the request carries
// them. A source whose value is absent adds nothing, so its key is neither
// signed nor sent.
//
// Plain values; readers run on the main-loop thread while a message is sending.
#pragma once

#include "platform/core/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ApiMessage;
class Application;
class BusinessParams;

struct ParamSource {
  std::string key;
  // The value for one message; nullopt (or null) when absent.
  std::function<std::optional<Json>(const ApiMessage&)> read;
};

// Adds each source's value to `params` in the order given.
void collectInOrder(const std::vector<ParamSource>& sources, const ApiMessage& message, BusinessParams& params);

// `key` = the message input `input`.
ParamSource fromInput(std::string key, std::string input);
// `key` = the member `dictKey` of the input "dict".
ParamSource fromDict(std::string key, std::string dictKey);
// `key` = the setting `setting`, read when the message is sending.
ParamSource fromSetting(Application& app, std::string key, std::string setting);
// `key` = the secure credential item `item`, read when the message is sending.
ParamSource fromCredential(Application& app, std::string key, std::string item);
// `key` = `value`, always.
ParamSource fixedValue(std::string key, Json value);

}  // namespace qzv
