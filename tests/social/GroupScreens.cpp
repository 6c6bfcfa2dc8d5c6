/*
 * Gives the group page tests a signed-in member, sample records and a way to open the group page.
 * A test hands a record to answerGroup before it calls openGroup, because the opened page fetches
 * that record from the fake server.
 */
#include "tests/social/GroupScreens.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "social/UserGroupDetailBoard_iPhone.h"

namespace qzv::test {

GroupScreens::GroupScreens() { signedIn({{"user_id", 10001}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}}); }

Json GroupScreens::groupRecord(long long id, int role, const Json& price, int members) {
  Json memberList = Json::array();
  for (int i = 0; i < members; ++i)
    memberList.push_back({{"user", {{"user_id", 20000 + i}, {"user_nick", "成员"}, {"user_imgs", {{{"img_url", "/m.jpg"}}}}}}});
  Json photos = Json::array();
  for (int i = 1; i <= 4; ++i)
    photos.push_back({{"group_img_id", i}, {"group_img_img", "/g/" + std::to_string(i) + ".jpg"},
                      {"group_img_thum", "/g/" + std::to_string(i) + "s.jpg"}, {"group_img_sort", i}});
  // Role 1 makes the signed-in member 10001 the record's user as well, and other roles give 10009,
  // so ownership by id and by role agree.
  return {{"group_id", id},
          {"group_name", "读书会"},
          {"group_detail", "每周一本书"},
          {"group_price", price},
          {"group_app", 0},
          {"group_imgs", photos},
          {"hx_group_id", "HX" + std::to_string(id)},
          {"group_members", memberList},
          {"user", {{"user_id", role == 1 ? 10001 : 10009}, {"user_nick", "群主"}}},
          {"group_role", role},
          {"group_show", 1},
          {"group_status", {{"status_id", 1}}},
          {"group_date", "2014-06-01"}};
}

void GroupScreens::answerGroup(const Json& record) { server.answerJson("qzv.usergroup.item.get", success({{"userGroup", record}})); }

UserGroupDetailBoard_iPhone* GroupScreens::openGroup(const Json& summary) {
  // A page already on the stack is kept, so later calls push onto the same stack.
  if (!screen.top()) open<PageBelow>();
  screen.stack().push(openBoard(app(), OpenGroupDetail{summary}), true);
  // The slide, then the fetch it starts.
  settle();
  settle();
  return top<UserGroupDetailBoard_iPhone>();
}

}  // namespace qzv::test
