/*
 * Signs in the test member and builds the JSON replies that the feed tests hand to their fake
 * server. A post embeds its poster through feedMember, and postsPage wraps a list of such posts as
 * a successful reply.
 */
#include "tests/feed/FeedScreens.h"

#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

FeedScreens::FeedScreens() {
  registerSubsystems(app());
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace(feedMember("10001", "小青")));
}

// total_page is derived from hasNext: page 1 with more to come says total_page 2 and has_next 1,
// and without more says 1 and 0.
Json FeedScreens::postsPage(int pageNo, bool hasNext, Json posts) {
  return success({{"page", {{"page_no", pageNo}, {"total_page", hasNext ? pageNo + 1 : pageNo}, {"has_next", hasNext ? 1 : 0}}},
                  {"userDynamicArray", std::move(posts)}});
}

Json feedMember(const std::string& id, const std::string& nick) {
  return {{"user_id", id},
          {"user_nick", nick},
          {"user_age", "24"},
          {"user_imgs", Json::array()},
          {"user_gender", {{"gender_id", 2}, {"gender_img", ""}}}};
}

Json feedPost(int id, const std::string& poster, int pictures, const std::string& text) {
  Json images = Json::array();
  // The address joins the post id and the index, so the second picture of post 9 ends in 9-1.png.
  for (int i = 0; i < pictures; ++i)
    images.push_back({{"dy_img", "http://pictures.test/" + std::to_string(id) + "-" + std::to_string(i) + ".png"},
                      {"dy_img_thum", ""},
                      {"thum_big", ""},
                      {"img_width", 300},
                      {"img_height", 300}});
  return {{"dynamic_id", id},         {"dynamic_con", text},     {"dynamic_date", "2026-12-18 09:30:00"},
          {"dynamic_imgs", images},   {"user", feedMember(poster, "会员" + poster)},
          {"has_good", 0},            {"goods_nums", "3"},       {"reply_nums", "2"}};
}

}  // namespace qzv::test
