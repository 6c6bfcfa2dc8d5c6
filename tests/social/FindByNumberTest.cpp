// The add-friends page and finding a member or a group by its number.
#include "social/UserAddFriendGroupBoard_iPhone.h"
#include "social/UserPeopleAddBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "tests/social/PeopleScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Another page that follows members and joins groups through the shared model.
class OtherPage : public Board {
 public:
  explicit OtherPage(Application& app) : Board(app) {
    declareClass("OtherPage");
    setTemplateOptional();
  }
  // Passes this page as the second argument, so these calls come from another page than the one
  // under test, although both use the same shared model.
  void follow(const std::string& id) { model_->addConcern(id, this); }
  void join(const std::string& gid) { model_->addGroupMember(Json{{"gid", gid}}, this); }
  void lookUpGroup(const std::string& gid) { model_->getUserGroupItem(gid, this); }

 protected:
  void load() override { model_ = &bindShared<FindModel>(); }

 private:
  // Null until load() has run, so follow(), join() and lookUpGroup() need a loaded board.
  FindModel* model_ = nullptr;
};

class FindByNumberTest : public PeopleScreens {
 protected:
  FindByNumberTest() {
    server.answerJson("qzv.user.concern.add", success());
    server.answerJson("qzv.group.member.add", success());
  }
  // Builds a stack of three: a page below, the add-friends page and the find page, reached by its
  // row as a user would. Returns nullptr when the row can't be tapped or another page is on top,
  // which is why callers assert the result first.
  UserAddFriendGroupBoard_iPhone* openFind() {
    open<PageBelow>();
    screen.stack().push(Board::make<UserPeopleAddBoard_iPhone>(app()), false);
    settle();
    if (!screen.tap("#systemRow")) return nullptr;
    settle();
    return top<UserAddFriendGroupBoard_iPhone>();
  }
  // An unknown number still gets a successful reply, with an empty detail. The page must therefore
  // tell "not found" from the content, not from a failure.
  void knownMember(bool known) {
    server.answerJson("qzv.user.other.get",
                      success({{"userDetail", known ? Json{{"detail_user", memberSummary(10086, "禾禾")}} : Json()}}));
  }
  void knownGroup(bool known) { answerGroup(known ? groupRecord(9999999, 0) : Json()); }
};

TEST_F(FindByNumberTest, ANumberIsTrimmedAndLookedUpOnTheShownTab) {
  struct Case {
    bool groupTab;
    std::string typed;
    bool known;
    std::string tip;
    std::size_t lookups;
  };
  // Blank input is caught after trimming and sends nothing, hence 0 lookups. " 77 " and "88 "
  // travel as "77" and "88", and each tab has its own wording for the tips.
  const std::vector<Case> cases = {
      {false, "  ", true, "青禾号不能为空！", 0},
      {true, " \t", true, "青禾群号不能为空！", 0},
      {false, " 77 ", false, "青禾号不存在！", 1},
      {true, "88 ", false, "青禾群号不存在！", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The lookups are counted per round, so the requests of the round before must go first.
    server.clearRequests();
    knownMember(c.known);
    knownGroup(c.known);
    ASSERT_TRUE(openFind());
    if (c.groupTab) {
      ASSERT_TRUE(screen.tap("#groupTab"));
    }
    ASSERT_TRUE(screen.type(c.groupTab ? "#group" : "#friend", c.typed));
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading());
    const char* method = c.groupTab ? "qzv.usergroup.item.get" : "qzv.user.other.get";
    ASSERT_EQ(sent(method), c.lookups);
    if (c.lookups) {
      EXPECT_EQ(lastField(method, c.groupTab ? "gid" : "uid"), c.groupTab ? "88" : "77");
    }
    EXPECT_TRUE(top<UserAddFriendGroupBoard_iPhone>());
    // Gives this round's tip time to go before the next round reads the tip.
    screen.advance(3);
  }
}

TEST_F(FindByNumberTest, ARefusalShowsItsTextAndAFailureTakesTheTipDown) {
  ASSERT_TRUE(openFind());
  server.answerJson("qzv.user.other.get", envelope("Failure", "查询太频繁"));
  ASSERT_TRUE(screen.type("#friend", "10086"));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(tip(), "查询太频繁");
  screen.advance(3);
  server.answer("qzv.user.other.get", FakeReply::withStatus(500, ""));
  // The number is not typed again: a refusal leaves it in the field, and a second tap sends it
  // once more.
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_TRUE(openedMembers.empty());
}

TEST_F(FindByNumberTest, BothNumbersAreKeptAcrossTabsAndOnlyTheShownOneIsSent) {
  knownMember(true);
  auto* page = openFind();
  ASSERT_TRUE(page);
  EXPECT_TRUE(screen.isVisible("#friend"));
  EXPECT_FALSE(screen.isVisible("#group"));
  ASSERT_TRUE(screen.type("#friend", "10086"));
  ASSERT_TRUE(screen.tap("#groupTab"));
  EXPECT_EQ(page->type(), "1");
  EXPECT_FALSE(screen.isVisible("#friend"));
  EXPECT_TRUE(screen.isVisible("#imgTwo"));
  ASSERT_TRUE(screen.type("#group", "9999999"));
  // Back on the member tab, both fields must still hold their text. The commit then sends the
  // member number alone, although a group number is filled in too.
  ASSERT_TRUE(screen.tap("#memberTab"));
  EXPECT_EQ(screen.text("#friend"), "10086");
  EXPECT_EQ(screen.text("#group"), "9999999");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(sent("qzv.user.other.get"), 1u);
  EXPECT_TRUE(requests("qzv.usergroup.item.get").empty());
  EXPECT_EQ(openedMembers, std::vector<std::string>{"10086"});
}

TEST_F(FindByNumberTest, AFoundGroupOpensItsPageOnceAndItsOwnLookupOpensNothingMore) {
  knownGroup(true);
  ASSERT_TRUE(openFind());
  ASSERT_TRUE(screen.tap("#groupTab"));
  ASSERT_TRUE(screen.type("#group", "9999999"));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  // The extra rounds let the group page open, look its group up and receive the reply. A second
  // page opened by that reply would show by then.
  settle();
  settle();
  ASSERT_TRUE(top<UserGroupDetailBoard_iPhone>());
  // The flag was cleared: the group page looked its group up itself, and
  // that reply opened no second page.
  EXPECT_EQ(sent("qzv.usergroup.item.get"), 2u);
  // The page below, the add-friends page, the find page and one group page; a page opened twice
  // would make it 5.
  EXPECT_EQ(depth(), 4u);

  // Another page's lookup of a group opens nothing either.
  screen.stack().pop(false);
  settle();
  auto other = Board::make<OtherPage>(app());
  other->lookUpGroup("9999999");
  settle();
  EXPECT_TRUE(top<UserAddFriendGroupBoard_iPhone>());
}

TEST_F(FindByNumberTest, OnlyAFollowOfTheFoundMemberOrAJoinOfTheFoundGroupEmptiesItsField) {
  knownMember(true);
  knownGroup(true);
  ASSERT_TRUE(openFind());
  ASSERT_TRUE(screen.type("#friend", "10086"));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  ASSERT_EQ(openedMembers, std::vector<std::string>{"10086"});
  auto other = Board::make<OtherPage>(app());

  // Member 10002 is not the one that was looked up, so its follow must leave "10086" in the field.
  // The follow of 10086 further down empties it, although it is made by another page.
  other->follow("10002");
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(screen.text("#friend"), "10086");

  other->follow("10086");
  settle();
  EXPECT_EQ(screen.text("#friend"), "");
  EXPECT_EQ(tip(), "添加成功！");
  screen.advance(3);

  ASSERT_TRUE(screen.tap("#groupTab"));
  ASSERT_TRUE(screen.type("#group", "9999999"));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  settle();
  screen.stack().pop(false);
  settle();
  // The same rule for groups: joining 501 changes nothing, joining 9999999 empties the field.
  other->join("501");
  settle();
  EXPECT_EQ(screen.text("#group"), "9999999");
  other->join("9999999");
  settle();
  EXPECT_EQ(screen.text("#group"), "");
  EXPECT_EQ(tip(), "添加成功！");
}

TEST_F(FindByNumberTest, TheAddPageInvitesTheFirstNumberOfAContact) {
  server.answerJson("qzv.user.contact.invite", success());
  open<PageBelow>();
  auto add = Board::make<UserPeopleAddBoard_iPhone>(app());
  screen.stack().push(add, false);
  settle();
  // The two numbers are written differently on purpose. Dashes are taken out, so "138-0013-8000"
  // becomes "13800138000", while the spaces of "139 0000 1111" stay. Confirming the alert invites
  // the first number of the list.
  devices.addressBook.nextPick = FakeAddressBook::picked({"阿珍", {"138-0013-8000", "139 0000 1111"}, {}});
  ASSERT_TRUE(screen.tap("#phoneRow"));
  settle();
  EXPECT_EQ(add->phoneArray(), (std::vector<std::string>{"13800138000", "139 0000 1111"}));
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_EQ(lastField("qzv.user.contact.invite", "mobile"), "13800138000");
  EXPECT_EQ(tip(), "发送成功！");
}

}  // namespace
}  // namespace qzv::test
