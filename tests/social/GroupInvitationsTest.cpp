/*
 * Three ways of bringing someone into group 501 are driven from their boards: a typed member
 * number, a contact from the address book and a WeChat post. A typed number goes through a lookup
 * in the shared LoginModel, and only a member who is found leads to an application. A contact's
 * numbers are cleaned, then confirmed in an alert before the invitation goes out. The fixture
 * answers the application and the invitation with success, so each test sets only the replies that
 * decide its outcome.
 */
#include "social/GroupAddBoard_iPhone.h"
#include "social/GroupAddMemberBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "tests/social/GroupScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Another board that looks a member up through the shared LoginModel.
class OtherLookup : public Board {
 public:
  explicit OtherLookup(Application& app) : Board(app) {
    declareClass("OtherLookup");
    setTemplateOptional();
  }
  // Needs model_, which load() sets. The test calls this straight after Board::make, without
  // putting the board on screen.
  void lookUp(const std::string& number) { model_->getOtherUserInfo(number, this); }

 protected:
  void load() override { model_ = &bindShared<LoginModel>(); }

 private:
  LoginModel* model_ = nullptr;
};

class GroupInvitationsTest : public GroupScreens {
 protected:
  // These two answers hold for every test here, so an unwanted request shows up as a wrong count
  // and not as an error tip.
  GroupInvitationsTest() {
    server.answerJson("qzv.audit.group.add", success());
    server.answerJson("qzv.user.contact.invite", success());
  }
  // Pushes a new B over the page below, opened first when nothing is open.
  template <class B, class... Args>
  B* push(Args&&... args) {
    // The page below lets a test pop its board and push the next without emptying the stack.
    if (!screen.top()) open<PageBelow>();
    return AccountScreens::push<B>(std::forward<Args>(args)...);
  }
  // An unknown member is still a successful reply, only with a null "userDetail". The board has to
  // look at the content, not just at the status.
  void knownMember(bool known) {
    server.answerJson("qzv.user.other.get",
                      success({{"userDetail", known ? Json{{"user_id", 10002}, {"user_nick", "小明"}} : Json()}}));
  }
};

TEST_F(GroupInvitationsTest, ANumberIsTrimmedLookedUpAndFiledOnlyWhenFound) {
  struct Case {
    std::string typed;
    bool known;
    std::string tip;
    bool files;
  };
  // The blank number must stop before the lookup, the unknown one after it. The last row has a
  // space before and a line break after, and both must be gone when the number is filed.
  const std::vector<Case> cases = {
      {"   ", true, "青禾号不能为空！", false},
      {" 99999 ", false, "青禾号不存在！", false},
      {" 10002\n", true, "发送成功！", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.typed);
    server.clearRequests();
    knownMember(row.known);
    ASSERT_TRUE(push<GroupAddMemberBoard_iPhone>("501"));
    ASSERT_TRUE(screen.type("#friend", row.typed));
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    // The lookup, then the application it files.
    if (row.files) settle();
    EXPECT_EQ(tip(), row.tip);
    EXPECT_EQ(sent("qzv.user.other.get"), row.tip == "青禾号不能为空！" ? 0u : 1u);
    ASSERT_EQ(sent("qzv.audit.group.add"), row.files ? 1u : 0u);
    if (row.files) {
      EXPECT_EQ(lastField("qzv.audit.group.add", "uid"), "10002");
      EXPECT_EQ(lastField("qzv.audit.group.add", "gid"), "501");
      // The field is emptied once the application has gone through.
      EXPECT_EQ(screen.text("#friend"), "");
    }
    screen.stack().pop(false);
    settle();
  }
}

// Both boards share one model. The number belongs to a known member, so the member board would
// file an application if it took the other board's reply for its own.
TEST_F(GroupInvitationsTest, AnotherBoardsLookupFilesNothing) {
  knownMember(true);
  ASSERT_TRUE(push<GroupAddMemberBoard_iPhone>("501"));
  auto other = Board::make<OtherLookup>(app());
  other->lookUp("10002");
  settle();
  EXPECT_EQ(sent("qzv.user.other.get"), 1u);
  // The member board has 501 at hand, and still nothing may be filed.
  EXPECT_TRUE(requests("qzv.audit.group.add").empty());
}

TEST_F(GroupInvitationsTest, AddressBookNumbersLoseOnlyTheirDashes) {
  struct Case {
    std::string written, sent;
  };
  // Spaces, the plus sign and brackets stay as written; only "-" goes. A number made of dashes
  // alone ends up empty.
  for (const auto& row : std::vector<Case>{{"138-0013-8000", "13800138000"},
                                           {"+86 138 0013 8000", "+86 138 0013 8000"},
                                           {"(0571) 8888-6666", "(0571) 88886666"},
                                           {"--", ""}})
    EXPECT_EQ(ContactInvitation::cleanNumber(row.written), row.sent) << row.written;

  auto* page = push<GroupAddBoard_iPhone>("501");
  ASSERT_TRUE(page);
  devices.addressBook.nextPick = FakeAddressBook::picked({"阿珍", {"138-0013-8000", "139 0000 1111"}, {}});
  ASSERT_TRUE(screen.tap("#phoneRow"));
  settle();
  // Both numbers are kept and cleaned, but the invitation further down goes to the first one only.
  EXPECT_EQ(page->phoneArray(), (std::vector<std::string>{"13800138000", "139 0000 1111"}));
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "推荐给此朋友！");
  ASSERT_TRUE(screen.chooseAlertButton("取消"));
  settle();
  EXPECT_TRUE(requests("qzv.user.contact.invite").empty());

  // The same contact is picked again, as nextPick has not been changed. This time the alert is
  // confirmed.
  ASSERT_TRUE(screen.tap("#phoneRow"));
  settle();
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_EQ(lastField("qzv.user.contact.invite", "mobile"), "13800138000");
  EXPECT_EQ(tip(), "发送成功！");

  // A contact without numbers gets a different alert, and confirming that one sends nothing: the
  // count stays at the one invitation from before.
  devices.addressBook.nextPick = FakeAddressBook::picked({"空", {}, {}});
  ASSERT_TRUE(screen.tap("#phoneRow"));
  settle();
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "号码为空请重新选择！");
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_EQ(sent("qzv.user.contact.invite"), 1u);
}

TEST_F(GroupInvitationsTest, WeChatPostsTheServersTextWithTheOwnAvatar) {
  const std::string avatar = "http://img.test/own.png";
  signedIn({{"user_id", 10001}, {"user_nick", "小青"}, {"user_imgs", {{{"img_url", avatar}}}}});
  Bitmap picture(4, 4, 4);
  server.answer(avatar, FakeReply::text(ImageFile::encodePng(picture).value()));
  // The server supplies a text but no picture, so the user's own avatar has to go into the post.
  server.answerJson("qzv.user.wechat.invite", success({{"platform", {{"text", "来拾青禾"}, {"img", nullptr}}}}));
  ASSERT_TRUE(push<GroupAddBoard_iPhone>("501"));
  ASSERT_TRUE(screen.tap("#weixinRow"));
  settle();
  // The text and the avatar are separate requests, hence the second settle.
  settle();
  ASSERT_EQ(devices.share.weChatPosts.size(), 1u);
  EXPECT_EQ(devices.share.weChatPosts[0].text, "来拾青禾");
  EXPECT_EQ(devices.share.title, "来拾青禾");
  // The avatar served above is 4 pixels wide, which tells it from another picture.
  EXPECT_EQ(devices.share.weChatPosts[0].image.width(), 4);
  EXPECT_FALSE(loading());
}

}  // namespace
}  // namespace qzv::test
