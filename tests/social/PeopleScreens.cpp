/*
 * Plays a person on the people pages: it builds the server records their lists load, then finds,
 * taps and reads the live cells of a list. The constructor registers an opener that notes the uid
 * of a requested member page, so a test can tap a row and compare openedMembers. Row lookup,
 * tapping and dragging use the list "#list", and a missing list gives null, false or no texts.
 */
#include "tests/social/PeopleScreens.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"

namespace qzv::test {

PeopleScreens::PeopleScreens() {
  registerOpener<OpenMemberPage>(app(), [this](Application& app, const OpenMemberPage& request) {
    openedMembers.push_back(request.uid);
    return Board::make<PageBelow>(app);
  });
}

Json PeopleScreens::memberSummary(long long id, const std::string& nick, int gender, const std::string& photo) {
  Json photos = Json::array();
  if (!photo.empty()) photos.push_back({{"img_id", id}, {"img_url", photo}});
  return {{"user_id", std::to_string(id)},
          {"user_nick", nick},
          {"user_imgs", photos},
          {"user_age", "25"},
          {"user_sign", nick + "的签名"},
          {"user_gender", {{"gender_id", std::to_string(gender)}, {"gender_img", "/sex.png"}}}};
}

Json PeopleScreens::friendPage(int firstId, int count, int pageNo, int totalPage) {
  Json users = Json::array();
  // Ids and nicknames run on from firstId: firstId 5 and count 2 give members 5 and 6, named 友5
  // and 友6.
  for (int i = 0; i < count; ++i) users.push_back(memberSummary(firstId + i, "友" + std::to_string(firstId + i)));
  return success({{"userArray", users},
                  {"page", {{"page_no", std::to_string(pageNo)}, {"total_page", std::to_string(totalPage)}}}});
}

TemplateCell* PeopleScreens::row(std::size_t index) {
  ListView* shown = screen.list("#list");
  return shown ? shown->cellAt(index) : nullptr;
}

bool PeopleScreens::tapRow(std::size_t index) {
  TemplateCell* cell = row(index);
  // A cell outside a window has no place on screen to tap, so this is reported and not tapped.
  if (!cell || !cell->window()) return false;
  screen.tapAt(cell->frameInWindow().center());
  return true;
}

bool PeopleScreens::dragToLoadMore() {
  ListView* shown = screen.list("#list");
  if (!shown || !shown->isFooterShown()) return false;
  // The whole content height plus 200 is more than can be left to scroll, so one drag passes the
  // end from wherever the list stands.
  return screen.scrollList("#list", shown->contentSize().height + 200);
}

std::vector<std::string> PeopleScreens::shownTexts(std::string_view list, std::string_view selector) {
  std::vector<std::string> texts;
  ListView* shown = screen.list(list);
  if (!shown) return texts;
  for (TemplateCell* cell : shown->visibleCells())
    if (View* element = cell->query(selector).view()) texts.push_back(element->text());
  return texts;
}

}  // namespace qzv::test
