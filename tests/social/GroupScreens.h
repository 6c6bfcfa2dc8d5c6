// Screen tests of the group pages: the account screens' client (window,
// fake server, scripted ImClient, every subsystem registered) with the
// signed-in member 10001, sample group records and a page below the group
// page to push it from.
#pragma once

#include "tests/accounts/AccountScreens.h"

#include <memory>
#include <string>

namespace qzv {
class UserGroupDetailBoard_iPhone;
}

namespace qzv::test {

class GroupScreens : public AccountScreens {
 protected:
  GroupScreens();

  // A full group record of group `id` with `members` member entries.
  static Json groupRecord(long long id, int role, const Json& price = "0", int members = 3);
  // Answers the group-record read with `record`.
  void answerGroup(const Json& record);
  // Opens the group page for `summary` over a plain first page and lets it fetch.
  UserGroupDetailBoard_iPhone* openGroup(const Json& summary);
  // Whether the element shows on the top page.
  bool shown(std::string_view selector) { return screen.isVisible(selector); }
};

}  // namespace qzv::test
