// The sample server's groups: the three pages of the group list, a
// member's groups, and what creations, edits and photo calls change.
#include "common/Base64.h"
#include "generated/BuildPaths.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleGroups.h"

#include <gtest/gtest.h>

#include <set>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

// Puts the changeable groups in front of the fixed reply files, the way call tries them. Each test
// gets its own fixture, hence a fresh store and fresh groups, so a founded or edited group is not
// seen by the next test.
class SampleGroupsTest : public ::testing::Test {
 protected:
  // The reply of the groups, else the folder's.
  Json call(const std::string& method, SampleGroups::Params params) {
    // The groups get the first say, and the folder is asked only when they give no body. No body
    // from either, or one that does not parse, becomes JSON null.
    auto body = groups.answer(method, params);
    if (!body) body = replies.replyFor(method, params);
    return body ? parseJson(*body).value_or(Json()) : Json();
  }
  // Keeps the order of the reply, since the photo tests check places as well as ids.
  std::vector<std::string> photoIds(const std::string& gid) {
    std::vector<std::string> ids;
    const Json reply = call("qzv.usergroup.item.get", {{"gid", gid}, {"bid", "10001"}});
    for (const Json& photo : reply["userGroup"]["group_imgs"]) ids.push_back(textAt(photo, "group_img_id"));
    return ids;
  }
  static std::string msg(const Json& reply) { return textAt(reply["msgInfo"], "msg"); }

  // The order of these three members matters: groups is built from replies and store, so both must
  // be constructed before it and outlive it.
  ReplyFolder replies{sampleData};
  SampleStore store;
  SampleGroups groups{replies, store};
};

TEST_F(SampleGroupsTest, FortyFiveGroupsComeInThreePagesAndEachAnswersItsRecord) {
  // A set, so a group repeated on two pages would bring the total below 45.
  std::set<std::string> ids;
  int withoutPhotos = 0;
  // Forty-five groups at 20 a page make pages of 20, 20 and 5, so only the third has no next page.
  const std::pair<const char*, int> pages[] = {{"1", 1}, {"2", 1}, {"3", 0}};
  for (const auto& [page, hasNext] : pages) {
    const Json reply = call("qzv.usergroup.item.search", {{"page_no", page}, {"page_size", "20"}});
    EXPECT_EQ(intAt(reply["page"], "has_next"), hasNext) << page;
    EXPECT_EQ(textAt(reply["page"], "page_no"), page);
    for (const Json& group : reply["userGroupArray"]) {
      ids.insert(textAt(group, "group_id"));
      if (group["group_imgs"].empty()) ++withoutPhotos;
      // Each listed group is also fetched by its id, which shows that the list and the single
      // record agree on id and name.
      const Json record = call("qzv.usergroup.item.get", {{"gid", textAt(group, "group_id")}, {"bid", "10001"}});
      EXPECT_EQ(textAt(record["userGroup"], "group_id"), textAt(group, "group_id"));
      EXPECT_EQ(textAt(record["userGroup"], "group_name"), textAt(group, "group_name"));
    }
  }
  EXPECT_EQ(ids.size(), 45u);
  EXPECT_EQ(withoutPhotos, 1);
  EXPECT_TRUE(call("qzv.usergroup.item.get", {{"gid", "999"}})["userGroup"].is_null());
  EXPECT_EQ(textAt(call("qzv.usergroup.max.get", {{"uid", "10001"}}), "num"), "3");
  // A member without groups gets an empty array, while 10002 has some.
  EXPECT_TRUE(call("qzv.user.group.get", {{"uid", "10003"}})["userGroupArray"].empty());
  EXPECT_FALSE(call("qzv.user.group.get", {{"uid", "10002"}})["userGroupArray"].empty());
}

TEST_F(SampleGroupsTest, AFoundedGroupLeadsTheListAndTheFoundersGroups) {
  // Bytes above 0x7f show that binary data survives the base64 step and the store. The space after
  // e0 also ends the hex escape.
  const std::string jpeg = "\xff\xd8\xff\xe0 picture";
  const std::string image = base64Encoding(Bytes(jpeg.begin(), jpeg.end()));
  // An empty name is refused even though the picture is good.
  EXPECT_EQ(msg(call("qzv.usergroup.item.add", {{"uid", "10001"}, {"name", ""}, {"img", image}})), "Failure");
  ASSERT_EQ(msg(call("qzv.usergroup.item.add", {{"uid", "10001"}, {"name", "新的群"}, {"detail", "简介"},
                                                 {"price", "0"}, {"approval", "1"}, {"img", image}})),
            "Success");
  const Json first = call("qzv.usergroup.item.search", {{"page_no", "1"}})["userGroupArray"][0];
  EXPECT_EQ(textAt(first, "group_name"), "新的群");
  EXPECT_EQ(textAt(call("qzv.user.group.get", {{"uid", "10001"}})["userGroupArray"][0], "group_name"), "新的群");
  // The new group leads the founder's own groups but must not appear first for another member.
  EXPECT_NE(textAt(call("qzv.user.group.get", {{"uid", "10002"}})["userGroupArray"][0], "group_name"), "新的群");
  const Json record = call("qzv.usergroup.item.get", {{"gid", textAt(first, "group_id")}})["userGroup"];
  // The approval sent as "1" when founding comes back as group_app.
  EXPECT_EQ(textAt(record, "group_app"), "1");
  EXPECT_EQ(textAt(record["user"], "user_id"), "10001");
  const std::string address = textAt(record["group_imgs"][0], "group_img_thum");
  // The store knows a file by its path from "/uploads/" on, so whatever precedes that in the
  // address is cut off. An address without that part would make substr throw and fail the test.
  EXPECT_EQ(store.file(address.substr(address.find("/uploads/"))), jpeg);
}

TEST_F(SampleGroupsTest, PhotoCallsAndEditsChangeTheOwnedGroup) {
  const std::vector<std::string> start = photoIds("505");
  ASSERT_EQ(start.size(), 5u);
  // Swaps two photos: with s0 to s4 at the start, s1 and s3 trade places and give s0, s3, s2, s1,
  // s4.
  EXPECT_EQ(msg(call("qzv.group.img.change", {{"gid", "505"}, {"oimgId", start[1]}, {"nimgId", start[3]}})), "Success");
  EXPECT_EQ(photoIds("505"), (std::vector<std::string>{start[0], start[3], start[2], start[1], start[4]}));
  // Removing s0 leaves s3, s2, s1, s4, and the photo added next brings the count back to five.
  EXPECT_EQ(msg(call("qzv.group.img.del", {{"gid", "505"}, {"imgid", start[0]}})), "Success");
  EXPECT_EQ(photoIds("505").size(), 4u);
  EXPECT_EQ(msg(call("qzv.group.img.add", {{"gid", "505"}, {"img", "AAAA"}})), "Success");
  EXPECT_EQ(photoIds("505").size(), 5u);
  // Replaces s2, which by now is at index 1 because s0 is gone; its neighbours s3 and s1 must stay
  // at 0 and 2.
  EXPECT_EQ(msg(call("qzv.group.img.edit", {{"gid", "505"}, {"imgid", start[2]}, {"img", "AAAA"}})), "Success");
  const std::vector<std::string> edited = photoIds("505");
  ASSERT_EQ(edited.size(), 5u);
  EXPECT_EQ(edited[0], start[3]);
  EXPECT_NE(edited[1], start[2]);  // the replaced photo keeps its place under a new id
  EXPECT_EQ(edited[2], start[1]);
  EXPECT_EQ(msg(call("qzv.group.img.del", {{"gid", "505"}, {"imgid", "1"}})), "Failure");
  EXPECT_EQ(msg(call("qzv.usergroup.item.edit", {{"gid", "505"}, {"name", "手作坊"}, {"detail", "新简介"},
                                                  {"price", "12.50"}, {"approval", "0"}})),
            "Success");
  const Json record = call("qzv.usergroup.item.get", {{"gid", "505"}})["userGroup"];
  EXPECT_EQ(textAt(record, "group_name"), "手作坊");
  // The price comes back as the text that was sent, with its trailing zero.
  EXPECT_EQ(textAt(record, "group_price"), "12.50");
  // The edited group is found fifth in the list, so an edit does not move it to the front as
  // founding does.
  EXPECT_EQ(textAt(call("qzv.usergroup.item.search", {})["userGroupArray"][4], "group_name"), "手作坊");
}

}  // namespace
}  // namespace qzv::test
