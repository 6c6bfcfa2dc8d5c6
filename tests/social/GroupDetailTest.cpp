/*
 * Drives the group detail page from a short summary to what it shows of the full record. A test
 * scripts the server's answer first, because opening the page starts the fetch, by group number or
 * by chat id; then it reads the visible views. The role, owner and status in the record decide
 * which controls appear. Further tests follow the ways out of the page, to the photo viewer and
 * the group chat, and the replies that bring no group.
 */
#include "social/UserGroupDetailBoard_iPhone.h"

#include "chat/ChatViewController.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "social/FindModel.h"
#include "tests/social/GroupScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class GroupDetailTest : public GroupScreens {};

TEST_F(GroupDetailTest, TheBarFollowsStatusOwnerAndRole) {
  struct Case {
    std::string label;
    Json record;
    bool setUp, join, status, rightButton;
  };
  // Role 1 with status 4: the status is checked before the role, so an owner loses the controls
  // too.
  Json closedOwned = groupRecord(501, 1);
  closedOwned["group_status"] = {{"status_id", "4"}};
  // Role 3 alone would give no right button; the owner's id, equal to the signed-in member's 10001
  // and sent as text, is enough to bring it.
  Json ownedAsMember = groupRecord(501, 3);
  ownedAsMember["user"]["user_id"] = "10001";
  const std::vector<Case> cases = {
      {"status 4 whatever the role", closedOwned, false, false, true, false},
      {"owner", groupRecord(501, 1), true, false, false, true},
      {"admin", groupRecord(501, 2), true, false, false, false},
      {"member", groupRecord(501, 3), true, false, false, false},
      {"not a member", groupRecord(501, 4), false, true, false, false},
      {"owner by id as text", ownedAsMember, true, false, false, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    answerGroup(row.record);
    ASSERT_TRUE(openGroup({{"group_id", 501}, {"group_name", "读书会"}}));
    EXPECT_EQ(shown("#setUp"), row.setUp);
    EXPECT_EQ(shown("#setImg"), row.setUp);
    EXPECT_EQ(shown("#join"), row.join);
    EXPECT_EQ(shown("#sendImgs"), row.join);
    EXPECT_EQ(shown("#status"), row.status);
    EXPECT_EQ(shown("#joinbg"), row.join || row.status);
    EXPECT_TRUE(shown("#sendMessage"));
    EXPECT_EQ(screen.stack().top()->navigationItem().button(BarSide::right).has_value(), row.rightButton);
    screen.stack().pop(false);
    settle();
  }
}

TEST_F(GroupDetailTest, TheInformationShowsSixAvatarsTheFeeAndTheOwner) {
  // Nine members for six places: six avatars show and the rest are left out. The fee 12.5 is shown
  // with two decimals.
  answerGroup(groupRecord(501, 4, "12.5", 9));
  openGroup({{"group_id", 501}, {"group_name", "读书会"}});
  EXPECT_EQ(screen.text("#account"), "501");
  EXPECT_EQ(screen.text("#sign"), "￥收费群：12.50");
  auto* sign = dynamic_cast<Label*>(screen.find("#sign"));
  ASSERT_TRUE(sign);
  ASSERT_EQ(sign->spans().size(), 1u);
  // Positions count characters, not UTF-8 bytes: ￥收费群： is five long, so the span starts at 5, and
  // 12.50 is five long too.
  EXPECT_EQ(sign->spans()[0].start, 5u);
  EXPECT_EQ(sign->spans()[0].length, 5u);
  for (const char* id : {"#imgOne", "#imgTwo", "#imgThree", "#imgFour", "#imgFive", "#imgSix"})
    EXPECT_TRUE(shown(id)) << id;
  EXPECT_EQ(screen.text("#user"), "群主");
  EXPECT_EQ(screen.text("#date"), "2014-06-01");

  screen.stack().pop(false);
  answerGroup(groupRecord(502, 4, "0.00", 2));
  openGroup({{"group_id", 502}, {"group_name", "读书会"}});
  EXPECT_EQ(screen.text("#sign"), "免费群");
  EXPECT_TRUE(shown("#imgTwo"));
  for (const char* id : {"#imgThree", "#imgFour", "#imgFive", "#imgSix"}) {
    EXPECT_FALSE(shown(id)) << id;
  }
}

TEST_F(GroupDetailTest, TheThirdPhotoOpensTheViewerOnPageTwoWithoutAFetchOnClose) {
  answerGroup(groupRecord(501, 3));
  auto* page = openGroup({{"group_id", 501}, {"group_name", "读书会"}});
  ASSERT_TRUE(page);
  auto* strip = screen.list("#photoLibrary");
  ASSERT_TRUE(strip);
  // Counted from 0, as the viewer's pages are, so the third photo and currentPage 2 are the same
  // place.
  TemplateCell* third = strip->cellAt(2);
  ASSERT_TRUE(third);
  screen.tapAt(third->frameInWindow().center());
  settle();
  // The viewer is presented by the outermost controller and not by the stack itself, so the search
  // climbs to the one without a parent.
  ViewController* host = &screen.stack();
  while (host->parent()) host = host->parent();
  ViewController* viewer = host->presented();
  ASSERT_TRUE(viewer);
  auto* pager = ViewQuery(*viewer->view(), "#pager").as<PageIndicator>();
  ASSERT_TRUE(pager);
  EXPECT_EQ(pager->currentPage(), 2);

  const auto fetches = sent("qzv.usergroup.item.get");
  viewer->dismiss(false);
  settle();
  EXPECT_EQ(sent("qzv.usergroup.item.get"), fetches);
}

TEST_F(GroupDetailTest, SendingAMessageOpensTheGroupChatOrGoesBackToIt) {
  answerGroup(groupRecord(501, 3));
  openGroup({{"group_id", 501}, {"group_name", "读书会"}});
  ASSERT_TRUE(screen.tap("#sendMessage"));
  settle();
  auto* chat = top<ChatViewController>();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chatter(), "HX501");
  EXPECT_TRUE(chat->isGroup());
  EXPECT_EQ(chat->detailNew(), "old") << "the chat's group button comes back to this page";

  // The depth with the chat on top. The detail page pushed next makes it one more, so an equal
  // depth afterwards shows that the page went back to this chat instead of opening a second one.
  const auto below = depth();
  screen.stack().push(openBoard(app(), OpenGroupDetail{{{"group_id", 501}, {"group_name", "读书会"}}, true}), true);
  settle();
  settle();
  ASSERT_TRUE(screen.tap("#sendMessage"));
  settle();
  EXPECT_EQ(depth(), below);
  EXPECT_TRUE(top<ChatViewController>());
}

TEST_F(GroupDetailTest, APageForAnotherGroupLeavesTheLowerPagesGroup) {
  answerGroup(groupRecord(501, 3));
  auto* lower = openGroup({{"group_id", 501}, {"group_name", "读书会"}});
  ASSERT_TRUE(lower);
  answerGroup(groupRecord(777, 4));
  ASSERT_TRUE(openGroup({{"group_id", 777}, {"group_name", "另一个"}}));
  // FindModel is shared and its observers hear every reply, so the lower page must ignore the one
  // for 777 and keep its own record and role.
  EXPECT_EQ(textAt(lower->userGroup(), "group_id"), "501");
  EXPECT_EQ(lower->role(), 3);
}

TEST_F(GroupDetailTest, ASummaryWithoutNumberLooksTheGroupUpByItsChatId) {
  answerGroup(groupRecord(501, 3));
  auto* page = openGroup({{"hx_group_id", "HX501"}, {"group_name", "读书会"}});
  ASSERT_TRUE(page);
  auto reads = requests("qzv.usergroup.item.get");
  // One read is enough: the record found by chat id is used as it is, with no second fetch by
  // number.
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(lastField("qzv.usergroup.item.get", "hid"), "HX501");
  EXPECT_EQ(lastField("qzv.usergroup.item.get", "gid"), "(none)");
  EXPECT_EQ(textAt(page->userGroup(), "group_id"), "501");
  EXPECT_TRUE(shown("#setUp"));
}

TEST_F(GroupDetailTest, ANullGroupReadsNothingAndSaysSo) {
  // A successful reply with a null group: the page has no role to go by, so it hides the controls
  // and shows a tip.
  server.answerJson("qzv.usergroup.item.get", success({{"userGroup", nullptr}}));
  auto* page = openGroup({{"group_id", 999}, {"group_name", "无"}});
  ASSERT_TRUE(page);
  EXPECT_EQ(tip(), "青禾群号不存在！");
  EXPECT_TRUE(page->userGroup().is_null());
  EXPECT_FALSE(shown("#join"));
  EXPECT_FALSE(shown("#setUp"));
}

TEST_F(GroupDetailTest, AFailedFetchTakesTheTipDown) {
  server.answer("qzv.usergroup.item.get", FakeReply::withStatus(500, ""));
  openGroup({{"group_id", 501}, {"group_name", "读书会"}});
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "网络错误！");
}

}  // namespace
}  // namespace qzv::test
