// The notification settings: the reminder configuration to the switches and
// the push options, and each flipped switch to its ReminderChange.
#include "accounts/UserMessageActionBoard_iPhone.h"
#include "accounts/UserMessageBoard_iPhone.h"
#include "platform/ui/view/Switch.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

constexpr const char* readMethod = "qzv.reminder.config.get";
constexpr const char* editMethod = "qzv.reminder.config.edit";

// The detail flag goes out as text while the other three are numbers, so each configuration makes
// the board read both forms: configuration(1, 1, 0, 2) carries allow_detail "1" and allow_shake 2.
Json configuration(int msg, int detail, int sound, int shake, Json catas = Json::array()) {
  return {{"allow_msg", msg},
          {"allow_detail", std::to_string(detail)},
          {"allow_sound", sound},
          {"allow_shake", shake},
          {"reminder_catas", std::move(catas)}};
}

Json category(const char* id, int enabled) {
  return {{"reminder_cata", {{"cata_id", id}, {"cata_name", "x"}}}, {"cata_enabled", enabled}};
}

class NotificationSettingsTest : public AccountScreens {
 protected:
  // The page underneath gives the board under test something to go back to. Edits are answered
  // with success unless a test replaces that reply, and the nickname here is the one the push
  // options must end up with.
  void SetUp() override {
    signedIn({{"user_id", "10001"}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}});
    open<PageBelow>();
    server.answerJson(editMethod, success());
  }
  Switch* switchAt(const char* selector) { return dynamic_cast<Switch*>(screen.find(selector)); }
  // Also false when the selector finds no Switch, so a false result alone does not show that the
  // switch exists.
  bool isOn(const char* selector) { return switchAt(selector) && switchAt(selector)->isOn(); }
  // The reply is put in place before the push, because the board asks for its configuration as it
  // appears.
  UserMessageBoard_iPhone* openWith(const Json& config) {
    server.answerJson(readMethod, success({{"reminderConfig", config}}));
    return push<UserMessageBoard_iPhone>();
  }
  // The push options the ImClient was last given.
  Json lastPushOptions() {
    auto calls = im.callsOf("updatePushOptions");
    return calls.empty() ? Json() : calls.back().arguments;
  }
};

TEST_F(NotificationSettingsTest, TheConfigurationTurnsOnTheSwitchesOfTheFieldsThatAreOn) {
  // Starts from the plain style and another nickname, so the style 1 and the nickname expected
  // below can only come from the update.
  im.setPushOptions(ImPushOptions{false, -1, -1, ImPushDisplayStyle::plain, "old"});
  // The shake value of 2 counts as on, just as 1 does: #four is expected on below.
  openWith(configuration(1, 1, 0, 2));
  EXPECT_EQ(lastField(readMethod, "uid"), "10001");
  EXPECT_TRUE(isOn("#one"));
  EXPECT_TRUE(isOn("#two"));
  EXPECT_FALSE(isOn("#three"));
  EXPECT_TRUE(isOn("#four"));
  EXPECT_EQ(switchAt("#one")->onTintColor(), Color::rgb(197, 91, 239));
  EXPECT_EQ(switchAt("#one")->tag(), 101);
  EXPECT_EQ(switchAt("#four")->tag(), 104);
  Json options = lastPushOptions();
  EXPECT_EQ(options.at("noDisturbing"), false);
  EXPECT_EQ(options.at("noDisturbStartHour"), -1);
  EXPECT_EQ(options.at("displayStyle"), 1);
  EXPECT_EQ(options.at("nickname"), "小青");
  ASSERT_FALSE(im.callsOf("setPushNickname").empty());
  EXPECT_EQ(im.callsOf("setPushNickname").back().arguments.at("nickname"), "小青");
}

TEST_F(NotificationSettingsTest, NoticesOffMeanNoDisturbAllDayAndDetailsOffLeaveTheStyle) {
  // Starts from the summary style, the one that shows as 1, so an update that reset the style for
  // details off would be noticed.
  im.setPushOptions(ImPushOptions{false, -1, -1, ImPushDisplayStyle::summary, "old"});
  openWith(configuration(0, 0, 0, 0));
  EXPECT_FALSE(isOn("#one"));
  EXPECT_FALSE(isOn("#two"));
  auto updates = im.callsOf("updatePushOptions");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].arguments.at("noDisturbing"), true);
  EXPECT_EQ(updates[0].arguments.at("noDisturbStartHour"), 0);
  EXPECT_EQ(updates[0].arguments.at("noDisturbEndHour"), 24);
  EXPECT_EQ(updates[0].arguments.at("displayStyle"), 1) << "the display style stays as it was";
  EXPECT_TRUE(im.callsOf("setPushNickname").empty());
}

// The client shows an update in its options only once it has run, so both
// changes of one configuration must travel in one update.
TEST_F(NotificationSettingsTest, NoticesOffWithDetailsOnIsOneUpdateCarryingBoth) {
  im.setPushOptions(ImPushOptions{false, -1, -1, ImPushDisplayStyle::plain, "old"});
  openWith(configuration(0, 1, 0, 0));
  auto updates = im.callsOf("updatePushOptions");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].arguments.at("noDisturbing"), true);
  EXPECT_EQ(updates[0].arguments.at("noDisturbEndHour"), 24);
  EXPECT_EQ(updates[0].arguments.at("displayStyle"), 1);
  EXPECT_EQ(updates[0].arguments.at("nickname"), "小青");
}

TEST_F(NotificationSettingsTest, AConfigurationNeverTurnsASwitchOffAndIsReadAtEveryAppearance) {
  openWith(configuration(1, 1, 1, 1));
  // The second configuration has everything off, yet #one and #three stay on after it: a 0 is not
  // carried over to a switch that is already on.
  server.answerJson(readMethod, success({{"reminderConfig", configuration(0, 0, 0, 0)}}));
  server.answer("qzv.reminder.config.edit", FakeReply::none());
  push<UserMessageActionBoard_iPhone>();
  // Leaving the category board makes the settings board appear again, and that brings the second
  // read.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_EQ(sent(readMethod), 2u);
  EXPECT_TRUE(isOn("#one"));
  EXPECT_TRUE(isOn("#three"));
}

TEST_F(NotificationSettingsTest, ARefusedOrFailedReadChangesNothing) {
  // A refusal arrives as a normal reply and its own text becomes the tip; the status 500 further
  // down has no such text and gets the fixed network message.
  server.answerJson(readMethod, envelope("Failure", "请先登录"));
  push<UserMessageBoard_iPhone>();
  EXPECT_EQ(tip(), "请先登录");
  EXPECT_TRUE(im.callsOf("updatePushOptions").empty());

  // The first board is popped so that the next push makes a new one with its own read.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  server.answer(readMethod, FakeReply::withStatus(500, ""));
  push<UserMessageBoard_iPhone>();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(isOn("#one"));
}

TEST_F(NotificationSettingsTest, EachFlippedSwitchSendsItsChangeAtOnce) {
  openWith(configuration(1, 0, 0, 0));
  struct Case {
    const char* selector;
    const char* type;
    int value;
  };
  // The value is the state after the tap: #one starts on and sends 0, the others start off and
  // send 1. The second switch is read from allow_detail but sent as show_detail, so the two names
  // must not be merged.
  for (Case c : {Case{"#one", "allow_msg", 0}, Case{"#two", "show_detail", 1}, Case{"#three", "allow_sound", 1},
                 Case{"#four", "allow_shake", 1}}) {
    SCOPED_TRACE(c.selector);
    // Requests add up over the loop, so each case compares with the count taken just before its
    // own tap.
    const std::size_t before = sent(editMethod);
    ASSERT_TRUE(screen.tap(c.selector));
    EXPECT_EQ(isOn(c.selector), c.value == 1);
    // Checked before settle(), while the edit is still under way; afterwards the reply has come
    // in.
    EXPECT_TRUE(loading());
    // The green part is 92 after a flip but 91 after a configuration, as the first test expects;
    // they are two separate colours.
    EXPECT_EQ(switchAt(c.selector)->onTintColor(), Color::rgb(197, 92, 239));
    settle();
    ASSERT_EQ(sent(editMethod), before + 1);
    const RecordedRequest edit = requests(editMethod).back();
    EXPECT_EQ(edit.timeout, seconds(300));
    ASSERT_NE(edit.field(c.type), nullptr);
    EXPECT_EQ(*edit.field(c.type), std::to_string(c.value));
    EXPECT_EQ(*edit.field("uid"), "10001");
    // Nine keys in all also means that the other three switches are not sent along.
    EXPECT_EQ(edit.keys().size(), 9u) << "six signed parameters, method, uid and the one switch";
    screen.advance(1);
    EXPECT_FALSE(loading());
  }
  // The last update still holds the no-disturb of the first flip together with the style of the
  // second, so a later change must not drop an earlier one.
  Json options = lastPushOptions();
  EXPECT_EQ(options.at("noDisturbing"), true) << "notices off: no-disturb all day";
  EXPECT_EQ(options.at("displayStyle"), 1);
}

// The switch follows the tap and not the outcome: the first tap turns it on and the refusal leaves
// it on, the second turns it off and the failed request leaves it off.
TEST_F(NotificationSettingsTest, ARefusedEditKeepsTheFlippedSwitch) {
  openWith(configuration(0, 0, 0, 0));
  server.answerJson(editMethod, envelope("Failure", "设置失败"));
  ASSERT_TRUE(screen.tap("#three"));
  settle();
  EXPECT_EQ(tip(), "设置失败");
  EXPECT_TRUE(isOn("#three"));
  server.answer(editMethod, FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#three"));
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(isOn("#three"));
}

TEST_F(NotificationSettingsTest, TheCategoryBoardShowsTheCategoriesItWasOpenedWith) {
  // Switches are not matched to categories by position: the third category is on while #three is
  // off, and #four sends the id of the fifth. The value 2 of that category counts as on.
  openWith(configuration(1, 0, 0, 0,
                         {category("1", 0), category("2", 1), category("3", 1), category("4", 0), category("5", 2)}));
  // Forgets the update made by the settings board, so the no-disturb expected below must come from
  // the category board.
  im.clearCalls();
  ASSERT_TRUE(screen.tap("#action"));
  settle();
  ASSERT_NE(top<UserMessageActionBoard_iPhone>(), nullptr);
  EXPECT_EQ(top<UserMessageActionBoard_iPhone>()->navigationItem().title(), "功能提醒");
  EXPECT_FALSE(isOn("#one"));
  EXPECT_TRUE(isOn("#two"));
  EXPECT_FALSE(isOn("#three"));
  EXPECT_TRUE(isOn("#four"));
  EXPECT_EQ(switchAt("#two")->tag(), 112);
  EXPECT_EQ(lastPushOptions().at("noDisturbing"), true) << "chat messages off: no-disturb all day";
  EXPECT_EQ(sent(readMethod), 1u) << "the category board reads nothing itself";

  ASSERT_TRUE(screen.tap("#one"));
  settle();
  // The catas field is JSON text inside a request parameter, so it is parsed before comparing. It
  // names just the flipped category with its new state: "1" was 0 and is sent as 1, and further
  // down "5" was 2 and is sent as 0.
  const RecordedRequest edit = requests(editMethod).back();
  ASSERT_NE(edit.field("catas"), nullptr);
  auto catas = parseJson(*edit.field("catas"));
  ASSERT_TRUE(catas);
  EXPECT_EQ(*catas, (Json{{"catas", {{{"cata_id", "1"}, {"enabled", 1}}}}}));
  EXPECT_NE(edit.field("catas")->find('\n'), std::string::npos) << "pretty-printed";
  // Turning the first category on lifts the no-disturb that its off state had set.
  EXPECT_EQ(lastPushOptions().at("noDisturbing"), false);

  ASSERT_TRUE(screen.tap("#four"));
  settle();
  EXPECT_EQ(*parseJson(*requests(editMethod).back().field("catas")),
            (Json{{"catas", {{{"cata_id", "5"}, {"enabled", 0}}}}}));
}

TEST_F(NotificationSettingsTest, BeforeAnyConfigurationTheCategoryBoardChangesNoPushOption) {
  // Without a reply the categories stay null, which differs from an empty list or a category that
  // is off. Taking null for off would set no-disturb although the server has said nothing.
  server.answer(readMethod, FakeReply::none());
  push<UserMessageBoard_iPhone>();
  ASSERT_TRUE(screen.tap("#action"));
  settle();
  auto* categories = top<UserMessageActionBoard_iPhone>();
  ASSERT_NE(categories, nullptr);
  EXPECT_TRUE(categories->reminderCatas().is_null());
  EXPECT_TRUE(im.callsOf("updatePushOptions").empty());
}

}  // namespace
}  // namespace qzv::test
