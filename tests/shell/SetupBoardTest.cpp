// The settings page: the e-mail mark, the cache row, and the sign-out with
// its order (flags cleared, ImClient sign-out, the post, the store cleared).
#include "accounts/CurrentUserStore.h"
#include "accounts/EmailBoard_iPhone.h"
#include "accounts/EmailHaveBoard_iPhone.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/LoginModel.h"
#include "accounts/PasswordEditBoard_iPhone.h"
#include "accounts/PeopleModel.h"
#include "accounts/UserMessageBoard_iPhone.h"
#include "feed/ActiveModel.h"
#include "market/WearsModel.h"
#include "orders/ActivistModel.h"
#include "orders/OrderModel.h"
#include "platform/store/CredentialStore.h"
#include "platform/ui/image/ImageCache.h"
#include "shell/AboutBoard_iPhone.h"
#include "shell/SetupBoard_iPhone.h"
#include "social/BlackBoard_iPhone.h"
#include "social/FindModel.h"
#include "tests/shell/ShellFixture.h"

#include <fstream>

namespace qzv::test {
namespace {

class SetupBoardTest : public ShellFixture {
 protected:
  // The ImClient is marked as signed in only after the launch, so the start-up does not see that
  // state. Each test then begins on the member's own tab, where the settings row can be tapped.
  void SetUp() override {
    launchSignedIn();
    im.setSignedIn(ImUserName("qzv10001"));
    im.setAutoLoginEnabled(true);
    screen.tap("#user_button");
    settle();
  }
  // A discarded Json stands for "no such key": the record is then stored without "user_email".
  // That keeps an absent address apart from null and from empty text, which are both stored as
  // given.
  void signIn(Json email) {
    Json record{{"user_id", "10001"}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}, {"user_psw", "hx-secret"}};
    if (!email.is_discarded()) record["user_email"] = std::move(email);
    app().shared<CurrentUserStore>().replace(record);
  }
  // Returns null if no stack is in front or its top is another board, so callers check the result
  // with a fatal assertion before using it.
  SetupBoard_iPhone* openSettings() {
    EXPECT_TRUE(screen.tap("#setupRow"));
    settle();
    BoardStack* stack = root().router().front();
    return stack ? dynamic_cast<SetupBoard_iPhone*>(stack->top()) : nullptr;
  }
  // These are the models a sign-out has to reset. One that is missing from this list is not
  // checked by the tests below.
  std::vector<ScreenModel*> sharedModels() {
    return {&app().shared<ActivistModel>(), &app().shared<ActiveModel>(),
            &app().shared<WearsModel>(),    &app().shared<OrderModel>(),
            &app().shared<FindModel>(),     &app().shared<LoginModel>(),
            &app().shared<PeopleModel>()};
  }
};

TEST_F(SetupBoardTest, TheEmailMarkAndRowFollowTheStoredAddress) {
  struct Case {
    const char* what;
    Json email;
    bool marked;
    std::string_view opens;
  };
  // Only a non-empty text counts as an address. Empty, null and absent all hide the mark and lead
  // to the board for entering one.
  for (const Case& c : {Case{"an address", "qing@example.com", true, EmailHaveBoard_iPhone::declaredClass},
                        Case{"empty text", "", false, EmailBoard_iPhone::declaredClass},
                        Case{"null", nullptr, false, EmailBoard_iPhone::declaredClass},
                        Case{"absent", Json(Json::value_t::discarded), false, EmailBoard_iPhone::declaredClass}}) {
    SCOPED_TRACE(c.what);
    signIn(c.email);
    SetupBoard_iPhone* page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->isEmail(), c.marked);
    EXPECT_EQ(screen.isVisible("#isEmail"), c.marked);
    // The bar has slid down to 568, just past the bottom edge, but is not marked hidden. The two
    // states are separate and both are checked.
    EXPECT_EQ(tabbar().frame().y, 568);
    EXPECT_FALSE(tabbar().isHidden());
    ASSERT_TRUE(screen.tap("#emailRow"));
    settle();
    EXPECT_EQ(page->stack()->top()->className(), c.opens);
    // Going back to the first board brings "#setupRow" within reach for the next case, which opens
    // the settings anew. The page pointer is not used after this.
    page->stack()->popToFirst(false);
    settle();
  }
}

TEST_F(SetupBoardTest, SignOutRunsInItsOrderAndKeepsTheSignInFlag) {
  signIn("qing@example.com");
  // The models are marked as loaded first, so that finding them unloaded later proves the sign-out
  // reset them.
  for (ScreenModel* model : sharedModels()) model->setLoaded(true);
  SetupBoard_iPhone* page = openSettings();
  ASSERT_NE(page, nullptr);

  // Each default is the opposite of what the test expects, so a field left unset would fail its
  // check.
  struct Seen {
    bool hasObject = true;
    bool storeFilled = false;
    bool modelsCleared = false;
    std::size_t signOuts = 0;
  };
  std::vector<Seen> seen;
  // The state is captured inside the observer because the order matters: once the sign-out has
  // finished, the store is empty and nothing shows whether it was cleared before or after the
  // post.
  Observation watching = app().notifications().observe("loginStateChange", [&](const Notification& notification) {
    Seen now;
    now.hasObject = notification.hasObject();
    now.storeFilled = app().shared<CurrentUserStore>().read().has_value();
    now.modelsCleared = true;
    // One model that is still loaded is enough to turn the result false.
    for (ScreenModel* model : sharedModels()) now.modelsCleared = now.modelsCleared && !model->loaded();
    now.signOuts = im.callsOf("logoffAsync").size();
    seen.push_back(now);
  });

  ASSERT_TRUE(screen.tap("#signoutRow"));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title(), "提示");
  EXPECT_EQ(alert()->message(), "退出登录");
  EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"确定", "取消"}));
  // Button 0 confirms and button 1 cancels, in the order of the titles checked above.
  alert()->clickButton(0);
  screen.runUntilIdle();
  settle();

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].hasObject);
  // At the time of the post the store is still filled, while the models are reset and the ImClient
  // sign-out has been requested. The store, the saved "userModel" and the password item are found
  // empty only afterwards.
  EXPECT_TRUE(seen[0].storeFilled);
  EXPECT_TRUE(seen[0].modelsCleared);
  EXPECT_EQ(seen[0].signOuts, 1u);
  EXPECT_EQ(im.callsOf("logoffAsync").at(0).arguments.at("unbindDeviceToken"), false);
  EXPECT_FALSE(app().shared<CurrentUserStore>().read());
  EXPECT_FALSE(settings().has("userModel"));
  EXPECT_FALSE(app().shared<CredentialStore>().item(CurrentUserStore::passwordItem));
  EXPECT_EQ(settings().text("loginStatus"), "logined");
  // Only the market tab, back on screen, asks for its products and the
  // summary again ("loginStatus" keeps its value).
  for (const RecordedRequest& request : server.requests())
    EXPECT_TRUE(request.serverMethod().starts_with("qzv.product.") || request.serverMethod() == "qzv.msg.info.get")
        << request.serverMethod();
  // The root board showed the sign-in stack over the market; the page is gone.
  EXPECT_EQ(frontRoute(), "main");
  ASSERT_NE(presentedTop(), nullptr);
  EXPECT_EQ(presentedTop()->className(), LoginBoard_iPhone::declaredClass);
  EXPECT_FALSE(root().router().stack("user")->holds(SetupBoard_iPhone::declaredClass));
}

TEST_F(SetupBoardTest, CancellingTheSignOutChangesNothing) {
  signIn("qing@example.com");
  // Loaded models, a filled store and a signed-in ImClient give the cancelled sign-out something
  // to damage, so the checks below can fail.
  for (ScreenModel* model : sharedModels()) model->setLoaded(true);
  ASSERT_NE(openSettings(), nullptr);
  screen.tap("#signoutRow");
  ASSERT_NE(alert(), nullptr);
  alert()->clickButton(1);
  settle();
  for (ScreenModel* model : sharedModels()) {
    EXPECT_TRUE(model->loaded());
  }
  EXPECT_TRUE(im.callsOf("logoffAsync").empty());
  EXPECT_TRUE(app().shared<CurrentUserStore>().read());
  EXPECT_EQ(presentedTop(), nullptr);
}

TEST_F(SetupBoardTest, TheCacheTipComesOnlyAfterTheCachesWereCleared) {
  signIn("");
  ASSERT_NE(openSettings(), nullptr);
  std::filesystem::path folder = app().cachesDir() / "images";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the first tap.
  std::ofstream(folder / "0000000000000000000000000000000000000000000000000000000000000000") << "picture";
  // The second tap meets a folder that is already empty and must show the tip all the same.
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(screen.tap("#delCacheRow"));
    // The tip is read before settle(), which moves the clock past its end.
    EXPECT_EQ(tip(), "缓存已清除！");
    settle();
  }
  // is_empty() throws for a missing path, so the clearing must empty the folder and leave it in
  // place.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SetupBoardTest, TheRowsOpenTheirPages) {
  signIn("");
  SetupBoard_iPhone* page = openSettings();
  ASSERT_NE(page, nullptr);
  BoardStack* stack = page->stack();
  struct Case {
    const char* row;
    std::string_view opens;
  };
  for (Case c : {Case{"#editpwdRow", PasswordEditBoard_iPhone::declaredClass}, Case{"#blackRow", BlackBoard_iPhone::declaredClass},
                 Case{"#msgRow", UserMessageBoard_iPhone::declaredClass}, Case{"#aboutRow", AboutBoard_iPhone::declaredClass}}) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(screen.tap(c.row));
    settle();
    EXPECT_EQ(stack->top()->className(), c.opens);
    EXPECT_EQ(tabbar().frame().y, 568);
    // Popping to the settings page, not to the first board, keeps the page and its stack usable
    // for the next row.
    stack->popTo(*page, false);
    settle();
  }
}

}  // namespace
}  // namespace qzv::test
