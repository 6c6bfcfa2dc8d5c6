// The search-bar row at the top of the contacts tab's friends: a text
// field whose activation ("DID_ACTIVED") the contacts board answers by
// presenting the friend search. No data is shown.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserPeopleSearchCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserPeopleSearchCell_iPhone";
  explicit UserPeopleSearchCell_iPhone(Application& app);
};

}  // namespace qzv
