// The personal data that both member pages' info rows show, filled from a
// member record: the gender picture "#sexBg" ("man_1.png" for gender 1,
// else "woman_1.png") and the gender icon (`genderIcon`), the zodiac sign
// "#star", the age "#birth", the member number "#account", the signature
// "#sign", the emotional status "#feeling", the industry "#work" and the
// home area "#home". Missing or null values leave empty texts.
//
// Stateless. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class TemplateCell;

class MemberFacts {
 public:
  static void fill(TemplateCell& cell, const Json& member, std::string_view genderIcon);
  // Hobbies "#user-hobby", usual haunt "#user-addr", registration date "#user-regist".
  static void fillHabits(TemplateCell& cell, const Json& member);

  // The text `key` of the first entry of the list `listKey` of `record`, or "".
  static std::string firstOf(const Json& record, std::string_view listKey, std::string_view key);
  // The text `key` of the dictionary `part` of `record`, or "".
  static std::string textIn(const Json& record, std::string_view part, std::string_view key);
};

}  // namespace qzv
