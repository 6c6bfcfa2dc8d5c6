/*
 * Builds the client the member-area screen tests share and counts notifications for them. The
 * scripted chat client is installed before the controllers and subsystems are set up, so that they
 * find the test double. Counting starts with watch, which has to come before the post of interest.
 */
#include "tests/accounts/AccountScreens.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "app/Subsystems.h"
#include "chat/MessageController.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

AccountScreens::AccountScreens()
    : im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))) {
  app().shared<UserController>();
  app().shared<MessageController>();
  registerSubsystems(app());
}

void AccountScreens::signedIn(const Json& record) { ASSERT_TRUE(app().shared<CurrentUserStore>().replace(record)); }

Json AccountScreens::memberRecord(const std::string& id, const std::string& hxid) {
  // The chat password is derived from the id: "10004" gives "hx-10004", the text the sign-in tests
  // search the log for.
  return {{"user_id", id}, {"user_nick", "小新"}, {"user_hxid", hxid}, {"user_psw", "hx-" + id}};
}

void AccountScreens::watch(const std::string& name) {
  watching_.push_back(
      app().notifications().observe(name, [this](const Notification& notification) { ++posts_[notification.name]; }));
}

int AccountScreens::posts(const std::string& name) const {
  // A name that was not watched also counts 0, so a test that expects no post must still call
  // watch.
  auto it = posts_.find(name);
  return it == posts_.end() ? 0 : it->second;
}

}  // namespace qzv::test
