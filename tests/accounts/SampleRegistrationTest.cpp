// The sample data of the run command: the sample registration creates an
// account that can then sign in, to the server and (by the accounts the
// instant-messaging service is seeded with) to the chat service.
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/RegisterModel.h"
#include "accounts/UserController.h"
#include "generated/BuildPaths.h"
#include "platform/core/Utf16.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/Loopback.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

// Runs a real client against a loopback server that works on a copy of the sample data, so an
// account created here does not change the files in the source tree.
class SampleRegistrationTest : public ::testing::Test {
 protected:
  SampleRegistrationTest() : client(server.base()) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sampleData)) {
      if (!entry.is_regular_file()) continue;
      server.writeFile(std::filesystem::relative(entry.path(), sampleData).string(),
                       readFile(entry.path()).value_or(""));
    }
    // The result is dropped on purpose: asking for the controller brings it into being before the
    // first message is sent.
    client->shared<UserController>();
  }
  // Waits for the message and returns its data, or a static null value when it has none, so the
  // reference is valid either way. Data that exists belongs to the message, so don't keep the
  // reference longer than that.
  const Json& settle(const ApiMessagePtr& message) {
    EXPECT_TRUE(client.settle(*message));
    EXPECT_TRUE(message->succeeded()) << message->failureReason();
    static const Json none;
    return message->resultData() ? *message->resultData() : none;
  }
  // The password the instant-messaging service is seeded with for `name`.
  static std::string seededPassword(const std::string& name) {
    // The bracketed texts stand in for a missing seed file or an unknown name, so a failed
    // comparison says which of the two it was. The name has to match exactly, hence the
    // lower-casing by the callers.
    auto seed = parseJson(readFile(sampleData / "im" / "accounts.json").value_or(""));
    if (!seed) return "(no seed)";
    for (const Json& account : seed->at("accounts"))
      if (textAt(account, "username") == name) return textAt(account, "password");
    return "(not seeded)";
  }

  // Must stay above client: members are built in this order, and client needs server.base().
  LoopbackServer server;
  LoopbackClient client;
};

TEST_F(SampleRegistrationTest, TheSampleRegistrationCreatesAnAccountThatSignsIn) {
  auto& settings = client->shared<SettingsStore>();
  auto& registration = client->shared<RegisterModel>();
  settle(registration.checkUserNick("小新"));
  EXPECT_EQ(registration.result(), 1);
  settle(registration.checkUserMobile({{"pid", "1"}, {"mobile", "13900000000"}}));
  EXPECT_EQ(registration.result(), 1);
  // The models are driven without the boards, so the keys the boards would save are set here. The
  // password goes to the credential store, and the account creation gets only the SMS code as its
  // argument.
  for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{{"regNick", "小新"},
                                                                                      {"regGid", "1"},
                                                                                      {"regPid", "1"},
                                                                                      {"regMobile", "13900000000"},
                                                                                      {"regBirthday", "1995-05-05"},
                                                                                      {"regImg", "/9j/AAAA"}})
    settings.set(key, Json(value));
  client->shared<CredentialStore>().setItem("regPsw", "123456");
  settle(client->shared<MessageCodeModel>().reload(nullptr));
  EXPECT_EQ(client->shared<MessageCodeModel>().result(), 1);

  settle(registration.reload("123456"));
  EXPECT_EQ(textAt(registration.msgInfo(), "msg"), "Success");
  auto credentials = client->shared<CurrentUserStore>().imCredentials();
  ASSERT_TRUE(credentials);
  // The server and the chat service hold their accounts apart. The new account can chat only if
  // the password the server hands out equals the seeded one.
  EXPECT_EQ(seededPassword(asciiLower(credentials->name)), credentials->password);

  // Forgets the user from the registration, so the credentials compared at the end can only come
  // from the sign-in.
  client->shared<CurrentUserStore>().clear();
  auto& login = client->shared<LoginModel>();
  settle(login.reloadData({{"pid", 1}, {"mobile", "13900000000"}, {"psw", "123456"}}));
  EXPECT_EQ(textAt(login.feedDictionary(), "user_id"), textAt(registration.feedDictionary(), "user_id"));
  EXPECT_EQ(client->shared<CurrentUserStore>().imCredentials()->password, credentials->password);
}

TEST_F(SampleRegistrationTest, TheSampleMemberCanSignInToTheChatServiceToo) {
  auto& login = client->shared<LoginModel>();
  // The ready-made member of the sample data, who needs no registration first; the same match with
  // the chat seed must hold.
  settle(login.reloadData({{"pid", 1}, {"mobile", "13800000000"}, {"psw", "123456"}}));
  auto credentials = client->shared<CurrentUserStore>().imCredentials();
  ASSERT_TRUE(credentials);
  EXPECT_EQ(seededPassword(asciiLower(credentials->name)), credentials->password);
}

}  // namespace
}  // namespace qzv::test
