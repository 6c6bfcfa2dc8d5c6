/*
 * Builds the values of the profile edit from a table with one row per request key, looking at the
 * pending setting first and at the member record second. The table is walked from top to bottom,
 * so moving a row changes the order of the values sent. The rule in each row applies to the
 * record's value only, not to a pending one.
 */
#include "accounts/ProfileEditDraft.h"

#include "platform/api/BusinessParams.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

namespace {

// When the record's value may be sent.
enum class RecordRule { always, positiveNumber, notBlank };

struct EditField {
  const char* requestKey;
  std::string_view pendingKey;  // empty: never pending
  const char* recordKey;
  const char* recordMember;  // the key inside the record's object, or nullptr
  RecordRule rule;
};

// With a recordMember the value lies one level deeper: "gid" comes from "gender_id" inside
// "user_gender", while "nick" is "user_nick" itself.
constexpr EditField fields[] = {
    {"uid", {}, "user_id", nullptr, RecordRule::always},
    {"gid", {}, "user_gender", "gender_id", RecordRule::always},
    {"birthday", ProfileEditDraft::birthdayKey, "user_birthday", nullptr, RecordRule::always},
    {"nick", ProfileEditDraft::nickKey, "user_nick", nullptr, RecordRule::always},
    {"eid", ProfileEditDraft::emotionIdKey, "user_emotion", "em_id", RecordRule::always},
    {"iid", ProfileEditDraft::industryIdKey, "user_industry", "in_id", RecordRule::positiveNumber},
    {"areas", ProfileEditDraft::homeIdsKey, "user_areas", nullptr, RecordRule::notBlank},
    {"home", ProfileEditDraft::homeNameKey, "user_home", nullptr, RecordRule::notBlank},
    {"pos", ProfileEditDraft::positionKey, "user_pos", nullptr, RecordRule::notBlank},
    {"addr", ProfileEditDraft::hauntKey, "user_addr", nullptr, RecordRule::notBlank},
    {"hobby", ProfileEditDraft::hobbyKey, "user_hobby", nullptr, RecordRule::notBlank},
    {"signature", ProfileEditDraft::signatureKey, "user_sign", nullptr, RecordRule::notBlank},
};

// The result points into `record` and lives no longer than it. Null stands for a missing value, a
// JSON null or one the rule refuses.
const Json* recordValue(const Json& record, const EditField& field) {
  const Json* value = member(record, field.recordKey);
  if (value && field.recordMember) value = member(*value, field.recordMember);
  if (!value || value->is_null()) return nullptr;
  switch (field.rule) {
    case RecordRule::always:
      return value;
    case RecordRule::positiveNumber: {
      auto number = asInt(*value);
      // An "in_id" of 0 is held back and 3 goes; a value that asInt cannot read is held back too.
      return number && *number >= 1 ? value : nullptr;
    }
    case RecordRule::notBlank:
      // Trimming serves the test only; the value goes out with its spaces.
      return trimWhitespace(asText(*value)).empty() ? nullptr : value;
  }
  return nullptr;
}

}  // namespace

void ProfileEditDraft::addEditParams(const Json& record, BusinessParams& params) const {
  for (const auto& field : fields) {
    // Once the setting exists the record is not consulted, so clearing a stored signature sends
    // the empty text. If value() yields nothing, the key is not added at all.
    if (!field.pendingKey.empty() && settings_.has(field.pendingKey)) {
      if (auto pending = settings_.value(field.pendingKey)) params.add(field.requestKey, std::move(*pending));
      continue;
    }
    params.add(field.requestKey, recordValue(record, field));
  }
}

}  // namespace qzv
