// The sample replies agree with themselves: a member or a group reads the
// same wherever a reply shows it, and a group's tile is its own.
#include "generated/BuildPaths.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

// Calls `visit` with every object of every reply file and the file's name.
void eachRecord(const std::function<void(const Json&, const std::string&)>& visit) {
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& file) {
    if (value.is_object()) visit(value, file);
    if (value.is_object() || value.is_array())
      for (const Json& inner : value) walk(inner, file);
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sampleData)) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    walk(parseJson(text.str()).value_or(Json()), entry.path().filename().string());
  }
}

TEST(SampleDataTest, AMemberWithAPageIsOneNickAgeGenderAndFaceEverywhere) {
  // Each of the four as the member's page gives it, then as every other
  // record that names the member gives it (photo walls aside: a wall lists
  // more than the face).
  std::map<std::string, Json> pages;
  eachRecord([&](const Json& record, const std::string& file) {
    const std::string uid = textAt(record, "user_id");
    if (!uid.empty() && record.contains("user_nick") && file == "qzv.user.other.get[uid=" + uid + "].json")
      pages.emplace(uid, record);
  });
  auto aspects = [](const Json& shown) {
    std::map<std::string, std::string> found;
    found["nick"] = textAt(shown, "user_nick");
    if (shown.contains("user_age")) found["age"] = textAt(shown, "user_age");
    if (const Json* gender = member(shown, "user_gender")) found["gender"] = textAt(*gender, "gender_id");
    const Json* pictures = member(shown, "user_imgs");
    if (pictures && pictures->is_array() && !pictures->empty()) found["face"] = textAt((*pictures)[0], "img_url");
    return found;
  };
  ASSERT_EQ(textAt(pages["10002"], "user_nick"), "小明");
  ASSERT_EQ(textAt(pages["10002"], "user_age"), "27");
  std::size_t records = 0;
  eachRecord([&](const Json& record, const std::string& file) {
    const std::string uid = textAt(record, "user_id");
    if (uid.empty() || !record.contains("user_nick") || !pages.contains(uid)) return;
    const auto page = aspects(pages[uid]);
    for (const auto& [aspect, value] : aspects(record)) {
      // Chat messages name the face by its path on the server (checked below).
      if (aspect == "face" && (file.starts_with("qzv.user.img.get") || file == "conversations.json")) continue;
      auto given = page.find(aspect);
      EXPECT_EQ(value, given == page.end() ? "(not on the page)" : given->second)
          << "member " << uid << "'s " << aspect << " in " << file;
    }
    ++records;
  });
  EXPECT_GT(records, 500u);
}

TEST(SampleDataTest, AGroupShowsItsOwnTileWhereverItIsListed) {
  // The first photo of each group, by group and name, and where it was read.
  std::map<std::string, std::map<std::string, std::set<std::string>>> tiles;
  eachRecord([&](const Json& record, const std::string& file) {
    const Json* photos = member(record, "group_imgs");
    if (textAt(record, "group_id").empty() || !photos || !photos->is_array() || photos->empty()) return;
    // A member page's group 9999999 is the placeholder row, not a group.
    if (textAt(record, "group_id") == "9999999" && file.starts_with("qzv.user.other.get")) return;
    const Json* first = &(*photos)[0];
    for (const Json& photo : *photos)
      if (intAt(photo, "group_img_sort").value_or(0) < intAt(*first, "group_img_sort").value_or(0)) first = &photo;
    // Member pages list a group's thumbnail only.
    const std::string address = first->contains("group_img_img") ? textAt(*first, "group_img_img")
                                                                  : textAt(*first, "group_img_thum");
    tiles[textAt(record, "group_id") + " " + textAt(record, "group_name")][address].insert(file);
  });
  ASSERT_GT(tiles.size(), 40u);
  for (const auto& [group, addresses] : tiles) {
    SCOPED_TRACE(group);
    ASSERT_EQ(addresses.size(), 1u) << addresses.begin()->first << " and " << std::next(addresses.begin())->first;
    const std::string address = addresses.begin()->first;
    const std::string gid = group.substr(0, group.find(' '));
    EXPECT_EQ(address, "{{server}}/images/groups/" + gid + "@2x.png");
    EXPECT_TRUE(std::filesystem::exists(sampleData / "images" / "groups" / (gid + "@2x.png")));
    EXPECT_TRUE(std::filesystem::exists(sampleData / "images" / "groups" / (gid + ".png")));
  }
}

TEST(SampleDataTest, AChatMessageShowsItsMembersTheFaceTheirPagesShow) {
  // A member's face is the first picture his page on the server shows,
  // without the server's address.
  std::map<std::string, std::string> pageFaces;
  std::vector<std::pair<std::string, std::string>> chatFaces;  // uid, address
  eachRecord([&](const Json& record, const std::string& file) {
    const Json* pictures = member(record, "user_imgs");
    const std::string uid = textAt(record, "user_id");
    if (!pictures || !pictures->is_array() || uid.empty()) return;
    const std::string first = pictures->empty() ? "" : textAt((*pictures)[0], "img_url");
    // The two sample members who chat send the face their sign-in gave them.
    const bool chattingSignIn = file.starts_with("qzv.user.login.get[mobile=13800000000]") ||
                                file.starts_with("qzv.user.login.get[mobile=13700000000]");
    if (file == "conversations.json" || chattingSignIn) chatFaces.emplace_back(uid, first);
    if (file == "qzv.user.other.get[uid=" + uid + "].json" && !pageFaces.contains(uid) && !first.empty())
      pageFaces[uid] = first.substr(first.starts_with("{{server}}") ? std::string_view("{{server}}").size() : 0);
  });
  std::set<std::string> checked;
  for (const auto& [uid, address] : chatFaces) {
    if (!pageFaces.contains(uid)) continue;
    EXPECT_TRUE(address == pageFaces[uid] || address == "{{server}}" + pageFaces[uid]) << "member " << uid << ": " << address;
    checked.insert(uid);
  }
  EXPECT_EQ(checked, (std::set<std::string>{"10001", "10002", "10003"}));
}

// What a list row, a page or a card says of a member: nick, age, gender, face.
std::string memberAsShown(const Json& shown) {
  const Json* pictures = member(shown, "user_imgs");
  const Json* gender = member(shown, "user_gender");
  return textAt(shown, "user_nick") + ", " + textAt(shown, "user_age") + ", gender " +
         (gender ? textAt(*gender, "gender_id") : "") + ", " +
         (pictures && pictures->is_array() && !pictures->empty() ? textAt((*pictures)[0], "img_url") : "");
}

TEST(SampleDataTest, AMemberReadsOnTheFriendListsHisChatCardAndHisPhotoWallAsHisPageShowsHim) {
  std::map<std::string, std::set<std::string>> listed, cards;
  std::map<std::string, std::string> pages, walls;
  eachRecord([&](const Json& record, const std::string& file) {
    const std::string uid = textAt(record, "user_id");
    if (!uid.empty() && record.contains("user_nick")) {
      if (file.starts_with("qzv.user.friend.get")) listed[uid].insert(memberAsShown(record));
      if (file.starts_with("qzv.user.info.get[hxid=")) cards[uid].insert(memberAsShown(record));
      if (file == "qzv.user.other.get[uid=" + uid + "].json") pages.emplace(uid, memberAsShown(record));
    }
    // A member without a wall of his own is answered the folder's plain one.
    const Json* wall = member(record, "userImgArray");
    if (file.starts_with("qzv.user.img.get") && wall && wall->is_array() && !wall->empty())
      walls.emplace(file.starts_with("qzv.user.img.get[uid=") ? file.substr(21, file.find(']') - 21) : "",
                    textAt((*wall)[0], "img_url"));
  });
  ASSERT_GT(listed.size(), 20u);
  ASSERT_GE(cards.size(), 3u);
  for (const auto& [uid, rows] : listed) {
    ASSERT_TRUE(pages.contains(uid)) << "no page for " << *rows.begin();
    EXPECT_EQ(rows, std::set<std::string>{pages[uid]}) << "member " << uid << " on the friend lists";
  }
  for (const auto& [uid, shown] : cards) {
    ASSERT_TRUE(pages.contains(uid)) << "no page for " << *shown.begin();
    EXPECT_EQ(shown, std::set<std::string>{pages[uid]}) << "member " << uid << " on his chat card";
  }
  for (const auto& [uid, page] : pages) {
    if (page.ends_with(", ")) continue;  // no face
    const std::string wall = walls.contains(uid) ? walls[uid] : walls[""];
    EXPECT_TRUE(page.ends_with(", " + wall)) << "member " << uid << "'s photo wall starts with " << wall;
  }
}

}  // namespace
}  // namespace qzv::test
