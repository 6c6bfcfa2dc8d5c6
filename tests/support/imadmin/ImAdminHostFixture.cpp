/*
 * Builds the whole stack in the constructor, so a test body starts with the host signed in and
 * settled. The service is seeded with accounts and then conversations before a client is put over
 * it, and that client is installed before the host is made. The outcome of the sign-in is kept in
 * signedIn for the test to check.
 */
#include "tests/support/imadmin/ImAdminHostFixture.h"

#include "app/Subsystems.h"
#include "generated/BuildPaths.h"
#include "platform/im/ImSampleConversations.h"
#include "platform/im/ImService.h"
#include "platform/im/LocalImClient.h"
#include "platform/im/WavImAudioDevice.h"

namespace qzv::test {

const std::filesystem::path ImAdminHostFixture::sampleAccounts =
    std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data" / "im" / "imadmin-accounts.json";
const std::filesystem::path ImAdminHostFixture::sampleConversations =
    std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data" / "im" / "imadmin-conversations.json";

ImAdminHostFixture::ImAdminHostFixture() {
  registerSubsystems(app());
  ImServiceOptions options;
  options.folder = screen.testApp().dataDir() / "im-service";
  options.appKey = app().settings().textOr("im_app_key", "");
  options.clock = &app().clock();
  options.passwordIterations = 1;
  auto service = std::make_shared<ImService>(options);
  // A failed expectation is reported but does not stop the set-up.
  EXPECT_TRUE(service->seedAccounts(sampleAccounts).ok());
  auto seeded = ImSampleConversations::seed(*service, options.appKey, sampleAccounts, sampleConversations);
  EXPECT_TRUE(seeded.ok()) << (seeded.ok() ? "" : seeded.error().description);
  app().install<ImClient>(std::make_shared<LocalImClient>(app(), service, std::make_unique<WavImAudioDevice>(app())));
  host = std::make_unique<ImAdminHost>(app());
  signedIn = host->signIn(sampleMember, sampleAccounts);
  settle();
}

void ImAdminHostFixture::settle() {
  // Several rounds, because work run in one can start more for the next; together they advance the
  // clock by 2.
  for (int i = 0; i < 4; ++i) {
    screen.advance(0.5);
    // The cast gives null, and the wait is skipped, when the installed client is of another type.
    if (auto* im = dynamic_cast<LocalImClient*>(app().find<ImClient>())) im->waitForTransport();
    screen.runUntilIdle();
    screen.window().layoutIfNeeded();
  }
}

}  // namespace qzv::test
