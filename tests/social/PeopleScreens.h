// Screen tests of the people pages: the group screens' client (member 10001
// signed in) with member records, friend pages, and a member page opener
// that records which member was opened and pushes a plain page.
#pragma once

#include "tests/social/GroupScreens.h"

#include <string>
#include <vector>

namespace qzv {
class TemplateCell;
}

namespace qzv::test {

class PeopleScreens : public GroupScreens {
 protected:
  PeopleScreens();

  // A member summary; without `photo` it has no photos.
  static Json memberSummary(long long id, const std::string& nick, int gender = 1, const std::string& photo = "/p.jpg");
  // A friend-list reply of `count` friends from `firstId`, page `pageNo` of `totalPage`.
  static Json friendPage(int firstId, int count, int pageNo, int totalPage);
  // The nicknames the list's live cells show in `selector`, top first.
  std::vector<std::string> shownTexts(std::string_view list, std::string_view selector);

  // Drags the list "#list" up until its footer is in view, as a person asks
  // for more; false when no footer is shown.
  bool dragToLoadMore();

  // Taps row `index` of the list "#list"; false when it is not on screen.
  bool tapRow(std::size_t index);
  // The live cell of row `index` of "#list", or null.
  TemplateCell* row(std::size_t index);

  // The members whose page was opened, oldest first.
  std::vector<std::string> openedMembers;
};

}  // namespace qzv::test
