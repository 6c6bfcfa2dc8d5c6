/*
 * Looks up one parameter, checks its JSON type and then converts it, so a wrong type comes back as
 * an error value and not as an exception from get. groupDraft combines these readers into the
 * request for a new group, and the first failing field decides its error.
 */
#include "platform/im/ImServiceParams.h"

#include "platform/im/ImJsonCodec.h"

namespace qzv::imparams {

ImError invalid(std::string_view key) {
  return ImError::make(ImErrorCode::invalidInput, "invalid parameter \"" + std::string(key) + "\"");
}

ImResult<ImUserName> name(const Json& params, std::string_view key) {
  const Json* value = member(params, key);
  if (!value || !value->is_string()) return invalid(key);
  ImUserName parsed(value->get<std::string>());
  if (!parsed.isValid()) return invalid(key);
  return parsed;
}

ImResult<ImGroupId> group(const Json& params, std::string_view key) {
  const Json* value = member(params, key);
  if (!value || !value->is_string() || !isSafeImToken(value->get<std::string>())) return invalid(key);
  return ImGroupId(value->get<std::string>());
}

ImResult<std::string> text(const Json& params, std::string_view key) {
  const Json* value = member(params, key);
  if (!value || value->is_null()) return std::string();
  if (!value->is_string()) return invalid(key);
  return value->get<std::string>();
}

// A missing key gives an empty list, but a value that namesFromWire cannot read fails the whole
// list.
ImResult<std::vector<ImUserName>> names(const Json& params, std::string_view key) {
  const Json* value = member(params, key);
  if (!value) return std::vector<ImUserName>();
  auto parsed = imjson::namesFromWire(*value);
  if (!parsed) return invalid(key);
  return *parsed;
}

ImResult<bool> flag(const Json& params, std::string_view key) {
  const Json* value = member(params, key);
  if (!value || value->is_null()) return false;
  if (!value->is_boolean()) return invalid(key);
  return value->get<bool>();
}

ImResult<ImGroupDraft> groupDraft(const Json& params) {
  auto subject = text(params, "subject");
  auto description = text(params, "description");
  auto invitees = names(params, "invitees");
  auto welcome = text(params, "welcome");
  auto style = intAt(params, "style");
  // All fields are read before the first check, so this order picks the error: with a bad
  // "welcome" and a style of 7, the answer names "welcome".
  if (!subject) return subject.error();
  if (!description) return description.error();
  if (!invitees) return invitees.error();
  if (!welcome) return welcome.error();
  // Style has no default, and the range check must stay ahead of the cast: 3 passes, 4 is refused.
  if (!style || *style < 0 || *style > 3) return invalid("style");
  return ImGroupDraft{subject.value(), description.value(), invitees.value(), welcome.value(),
                      static_cast<ImGroupStyle>(*style)};
}

}  // namespace qzv::imparams
