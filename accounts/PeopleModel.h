// The signed-in member's friends list, page by page and optionally filtered
// by nickname, through PeopleController. Every contacts board that observes
// it receives every friends-list reply; a succeeded one is kept first and
// sets loaded(), which the people tab and the sign-out clear so that the
// list reloads. A failed or cancelled message changes nothing.
//
// One per Application (app.shared<PeopleModel>(); boards observe it with Board::bindShared).
// Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class PeopleModel : public ScreenModel {
 public:
  explicit PeopleModel(Application& app);

  // One page: {"nick": filter or nothing, "pageNo": from 1, "pageSize"}, sent
  // for `requester` (the board that asks; the model when null).
  ApiMessagePtr getFriend(const Json& query, ApiResponder* requester = nullptr);

  // The friends of the last page (member records).
  const Json& userArray() const { return userArray_; }
  // "page" of the last page: "page_no", "total_page", "has_next".
  const Json& page() const { return page_; }

 private:
  SignOutHooks::Registration signOut_;
  Json userArray_ = Json::array();
  Json page_;
};

}  // namespace qzv
