/*
 * Checks the sample server's data from two sides. One test sends each operation of a shared case
 * table to a fake server, only to record its fields, and then looks up the sample reply for those
 * fields, which must be an envelope with a msgInfo object. The other runs the data behind a
 * loopback server and signs in over HTTP. There the wrong password has to come first, because the
 * refusal is checked against a user store that the accepted sign-in fills.
 */
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "accounts/PeopleController.h"
#include "accounts/UserController.h"
#include "generated/BuildPaths.h"
#include "tests/accounts/MemberOperationCases.h"
#include "tests/support/Loopback.h"
#include "tools/sample-server/ReplyFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace qzv::test {
namespace {

const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

TEST(SampleRepliesTest, TheSampleServerAnswersEveryOperationWithAnEnvelope) {
  AccountsTestApp app;
  app->shared<UserController>();
  app->shared<PeopleController>();
  MessageRecorder sender(app.app());
  prepareMemberDevice(app);
  ReplyFolder replies(sampleData);
  for (const auto& row : memberOperationCases()) {
    SCOPED_TRACE(row.label);
    if (row.prepare) row.prepare(app);
    // Leaves only this row's request to be counted and read below, whatever the preparation sent.
    app.server().clearRequests();
    auto message = sender.sendMessage(row.message);
    for (auto it = row.inputs.begin(); it != row.inputs.end(); ++it) message->input(it.key(), it.value());
    app.settleOrFail(message);
    // A row's own preparation may change the device, so the common state is restored before the
    // next row.
    if (row.prepare) prepareMemberDevice(app);
    ASSERT_EQ(app.server().requests().size(), 1u);
    const auto& fields = app.server().last().fields;

    auto body = replies.replyFor(row.serverMethod, std::multimap<std::string, std::string>(fields.begin(), fields.end()));
    ASSERT_TRUE(body) << "no sample reply for " << row.serverMethod;
    auto envelope = parseJson(*body);
    ASSERT_TRUE(envelope && envelope->is_object()) << *body;
    EXPECT_TRUE(member(*envelope, "msgInfo") && member(*envelope, "msgInfo")->is_object());
  }
}

// The sample server on its own data, and a client of it over real HTTP.
class SampleSignInTest : public ::testing::Test {
 protected:
  SampleSignInTest() : client(server.base()) {
    copySampleData(server);
    client->shared<UserController>();
  }
  static void copySampleData(const LoopbackServer& to) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sampleData)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      to.writeFile(std::filesystem::relative(entry.path(), sampleData).string(),
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  }
  // Returns the message settled but not judged, as the caller decides what counts as success.
  ApiMessagePtr signIn(const std::string& password) {
    auto message = client->shared<LoginModel>().reloadData({{"pid", 1}, {"mobile", "13800000000"}, {"psw", password}});
    EXPECT_TRUE(client.settle(*message));
    return message;
  }

  // Built before client, which needs its address.
  LoopbackServer server;
  LoopbackClient client;
};

TEST_F(SampleSignInTest, TheSampleAccountSignsInAndAWrongPasswordIsRefused) {
  auto refused = signIn("654321");
  // A refused password is still a delivered message. The refusal shows only in the empty feed and
  // in no user being stored.
  ASSERT_TRUE(refused->succeeded()) << refused->failureReason();
  EXPECT_TRUE(client->shared<LoginModel>().feedDictionary().is_null());
  EXPECT_FALSE(client->shared<CurrentUserStore>().read());

  auto accepted = signIn("123456");
  ASSERT_TRUE(accepted->succeeded()) << accepted->failureReason();
  auto& store = client->shared<CurrentUserStore>();
  EXPECT_EQ(store.ownId(), "10001");
  auto credentials = store.imCredentials();
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->name, "QZV10001");
  EXPECT_FALSE(credentials->password.empty());
  // The chat password arrives in the reply and must not be written to the log.
  EXPECT_EQ(client->log().text().find(credentials->password), std::string::npos);
}

}  // namespace
}  // namespace qzv::test
