// The instant-messaging administration screens as their host shows them, in
// a test: a fresh client (manual clock, temporary folder) with the
// subsystems registered, the in-process instant-messaging service seeded
// with the host's sample accounts, buddies, groups and conversations, the
// client's own ImClient over it, and the host signed in as its sample member.
#pragma once

#include "tests/support/ui/ScreenTest.h"
#include "tools/imadmin-host/ImAdminHost.h"

#include <filesystem>
#include <memory>

namespace qzv::test {

class ImAdminHostFixture : public ScreenTest {
 protected:
  static const std::filesystem::path sampleAccounts;
  static const std::filesystem::path sampleConversations;
  static constexpr const char* sampleMember = "qzv10005";

  ImAdminHostFixture();

  // Runs the loop, the service's transport and the layout in rounds until
  // the client has settled.
  void settle() override;

  std::unique_ptr<ImAdminHost> host;
  ImFailure signedIn;
};

}  // namespace qzv::test
