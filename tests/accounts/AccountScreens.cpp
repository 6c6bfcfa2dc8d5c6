#include "tests/accounts/AccountScreens.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "app/Subsystems.h"
#include "chat/MessageController.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

AccountScreens::AccountScreens()
    : im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))),
      server(installFakeServer(screen.app())) {
  app().shared<UserController>();
  app().shared<MessageController>();
  registerSubsystems(app());
}

AccountScreens::~AccountScreens() { app().notifications().remove(this); }

void AccountScreens::signedIn(const Json& record) { ASSERT_TRUE(app().shared<CurrentUserStore>().replace(record)); }

Json AccountScreens::envelope(const std::string& msg, const std::string& detail, const Json& extra) {
  Json reply = {{"msgInfo", {{"msg", msg}, {"msgdetail", detail}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
  return reply;
}

Json AccountScreens::memberRecord(const std::string& id, const std::string& hxid) {
  return {{"user_id", id}, {"user_nick", "小新"}, {"user_hxid", hxid}, {"user_psw", "hx-" + id}};
}

std::string AccountScreens::lastField(std::string_view method, std::string_view key) const {
  auto requests = server.requestsFor(method);
  if (requests.empty()) return "(no request)";
  const std::string* value = requests.back().field(key);
  return value ? *value : "(none)";
}

void AccountScreens::watch(const std::string& name) {
  app().notifications().observe(this, name, [this](const Notification& notification) { ++posts_[notification.name]; });
}

int AccountScreens::posts(const std::string& name) const {
  auto it = posts_.find(name);
  return it == posts_.end() ? 0 : it->second;
}

}  // namespace qzv::test
