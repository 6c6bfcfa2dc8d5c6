/*
 * Makes sources as pairs of a key and a reader closure, which collectInOrder() runs for one
 * message. Names and fixed values are captured when the row is built; inputs, settings and
 * credentials are looked up at each read, so a row sees their current values.
 */
#include "platform/api/ParamSource.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"
#include "platform/core/Application.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

namespace {

// Tells a missing value (nullopt) from one that is present. A Json null passes through here and is
// dropped later by BusinessParams::add().
std::optional<Json> copied(const Json* value) {
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace

// When two sources share a key, the later one that has a value wins, in the earlier one's place;
// if the later one is absent, the earlier value stands.
void collectInOrder(const std::vector<ParamSource>& sources, const ApiMessage& message, BusinessParams& params) {
  for (const auto& source : sources)
    if (auto value = source.read(message)) params.add(source.key, std::move(*value));
}

ParamSource fromInput(std::string key, std::string input) {
  return {std::move(key), [input = std::move(input)](const ApiMessage& message) { return copied(message.input(input)); }};
}

ParamSource fromDict(std::string key, std::string dictKey) {
  return {std::move(key),
          [dictKey = std::move(dictKey)](const ApiMessage& message) { return copied(message.dictValue(dictKey)); }};
}

// The reader keeps a reference to `app`, so the Application must outlive every row that holds this
// source.
ParamSource fromSetting(Application& app, std::string key, std::string setting) {
  return {std::move(key), [&app, setting = std::move(setting)](const ApiMessage&) {
            return app.shared<SettingsStore>().value(setting);
          }};
}

ParamSource fromCredential(Application& app, std::string key, std::string item) {
  return {std::move(key), [&app, item = std::move(item)](const ApiMessage&) -> std::optional<Json> {
            auto secret = app.shared<CredentialStore>().item(item);
            if (!secret) return std::nullopt;
            return Json(std::move(*secret));
          }};
}

ParamSource fixedValue(std::string key, Json value) {
  // Each read returns a copy, leaving the captured value intact for the next message.
  return {std::move(key), [value = std::move(value)](const ApiMessage&) -> std::optional<Json> { return value; }};
}

}  // namespace qzv
