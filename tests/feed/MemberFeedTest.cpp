// A member's feed page: whose posts, the header, the day headers.
#include "common/BoardOpening.h"
#include "common/OpenMemberFeed.h"
#include "feed/FeedDayHeader.h"
#include "feed/UserActiceBoard_iPhone.h"
#include "feed/UserActiceTopCell_iPhone.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/feed/FeedScreens.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

class MemberFeedTest : public FeedScreens {
 protected:
  // An empty page is set up before any board opens, so that the opening request has its answer. A
  // test that needs posts must replace this answer before it calls openPage.
  MemberFeedTest() { server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, Json::array())); }
  UserActiceBoard_iPhone* openPage(OpenMemberFeed request) {
    return open(std::dynamic_pointer_cast<UserActiceBoard_iPhone>(openBoard(app(), request)));
  }
};

TEST_F(MemberFeedTest, WithoutAMemberThePageIsTheSignedInMembersOwn) {
  // The request names no member, so the title and both ids below have to come from the signed-in
  // member.
  UserActiceBoard_iPhone* page = openPage(OpenMemberFeed{});
  EXPECT_EQ(page->navigationItem().title(), "小青");
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "pid"), "10001");
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "uid"), "10001");
  EXPECT_EQ(page->user()["user_nick"], "小青");
}

TEST_F(MemberFeedTest, AnotherMembersPageAsksAsTheSignedInViewer) {
  Json member = feedMember("10002", "小明");
  member["user_sign"] = "卖闲置，交朋友";
  UserActiceBoard_iPhone* page = openPage(OpenMemberFeed{"10002", member});
  EXPECT_EQ(page->navigationItem().title(), "小明");
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "pid"), "10002");
  // pid is the member whose posts are wanted and uid the one looking, so they differ here.
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "uid"), "10001");
  // Row 0 is the header; posts start at row 1.
  TemplateCell* header = page->list()->cellAt(0);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->query("#say").text(), "卖闲置，交朋友");
  EXPECT_EQ(header->query("#username").text(), "小明");
}

TEST_F(MemberFeedTest, TheHeaderSaysWhatTheSignatureIs) {
  struct Case {
    const char* name;
    Json sign;  // null: no "user_sign"
    const char* shown;
  };
  const Case cases[] = {{"a signature", "你好", "你好"},
                        {"an empty one", "", "这个家伙很懒，什么都没有留下"},
                        {"a null one", nullptr, ""},
                        {"none", Json(), ""}};
  for (const Case& c : cases) {
    auto header = TemplateCell::make<UserActiceTopCell_iPhone>(app());
    Json member = feedMember("10003", "木子");
    // Json() and nullptr both hold JSON null, so the value can't tell the last two cases apart.
    // The name decides whether the key is set at all.
    if (std::string(c.name) != "none") member["user_sign"] = c.sign;
    header->setData(member);
    EXPECT_EQ(header->query("#say").text(), c.shown) << c.name;
    EXPECT_FALSE(header->query("#activeimg").isHidden()) << c.name;
  }
  auto empty = TemplateCell::make<UserActiceTopCell_iPhone>(app());
  // Null data stands for a header without a member: it hides the views that a member's data shows.
  empty->setData(Json());
  EXPECT_TRUE(empty->query("#activeimg").isHidden());
  EXPECT_TRUE(empty->query("#birthbg").isHidden());
}

TEST_F(MemberFeedTest, EachNewDayGetsAHeaderAndAnUnreadableDateShowsNone) {
  auto dated = [](int id, const char* date) {
    Json post = feedPost(id, "10002");
    post["dynamic_date"] = date;
    return post;
  };
  // Posts 1 and 2 share a day, so the second hides its header. Post 3 starts a new day. Post 4 has
  // no readable date; it is flagged "show" but leaves the remembered day alone, so post 5 still
  // matches 05月03日 and is hidden.
  server.answerJson("qzv.userdynamic.item.search",
                    postsPage(1, false,
                              Json::array({dated(1, "2026-05-05 20:00:00"), dated(2, "2026-05-05 08:00:00"),
                                           dated(3, "2026-05-03 12:00:00"), dated(4, "昨天"),
                                           dated(5, "2026-05-03 09:00:00")})));
  UserActiceBoard_iPhone* page = openPage(OpenMemberFeed{"10002", feedMember("10002", "小明")});
  ListView& list = *page->list();
  // The header row and five posts.
  ASSERT_EQ(list.total(), 6u);
  std::vector<std::string> flags;
  for (std::size_t i = 1; i < list.total(); ++i) flags.push_back(textAt(list.item(i).data, "show"));
  EXPECT_THAT(flags, ::testing::ElementsAre("show", "hide", "show", "show", "hide"));
  // The last day header is remembered in the settings, and the unreadable date did not overwrite
  // it.
  EXPECT_EQ(settings().text(FeedDayHeader::setting), "05月03日");
  TemplateCell* first = list.cellAt(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->query("#dateTitle").text(), "05月05日");
  TemplateCell* second = list.cellAt(2);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->query("#dateTitle").isHidden());
}

TEST_F(MemberFeedTest, OpeningThePageForgetsTheLastDayHeader) {
  // A day left over from an earlier page would make a first post of 5 May look like a repeat and
  // lose its header, so opening has to clear it.
  settings().set(FeedDayHeader::setting, Json("05月05日"));
  openPage(OpenMemberFeed{});
  EXPECT_FALSE(settings().has(FeedDayHeader::setting));
}

}  // namespace
}  // namespace qzv::test
