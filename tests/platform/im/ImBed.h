// Clients of one instant-messaging service, whatever carries their messages:
// the in-process service (ImTestBed) or a Prosody server started for the
// test (XmppTestBed). A two-client test written against ImBed runs on both:
// it takes an ImBedKind as its parameter (ImBedTest) and waits for what it
// expects with waitFor(), which on the in-process service runs the clients
// until they are idle and on a real server waits on the transports' work
// with a deadline, never sleeping.
// Accounts alice, bob, carol and dave (password "<name>-pw") exist on every bed.
#pragma once

#include "tests/platform/im/ImTestBed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qzv::test {

class ImBed {
 public:
  using Client = ImBedClient;

  virtual ~ImBed() = default;

  // The client of `name`, made on first use (registered, not signed in).
  virtual Client& client(const std::string& name) = 0;
  // The client of `name`, signed in with its password and connected.
  virtual Client& signedIn(const std::string& name) = 0;
  // Ends the client's Application and starts a new one on the same folder
  // with a new client (registered, not signed in), as after a restart.
  virtual Client& restart(const std::string& name) = 0;
  // Runs every client's loop until `done` holds or the bed gives up; answers done().
  virtual bool waitFor(const std::function<bool()>& done) = 0;
  // Runs every client's loop until no task is ready now; what a server still
  // carries may come later.
  virtual void runReady() = 0;
  // Where the service keeps its data.
  virtual std::filesystem::path serviceFolder() const = 0;
  // Lets a second pass at the service, so that what is sent next is later.
  virtual void letASecondPass() = 0;

  static std::string password(const std::string& name) { return name + "-pw"; }
};

// A bed that tests can be instantiated over: its name in test names and how to make one.
struct ImBedKind {
  const char* name;
  std::function<std::unique_ptr<ImBed>()> make;
};

ImBedKind inProcessBed();
ImBedKind xmppBed();

// The fixture of the tests that run on every bed. Instantiate with
//   INSTANTIATE_TEST_SUITE_P(Beds, SomeTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);
class ImBedTest : public ::testing::TestWithParam<ImBedKind> {
 protected:
  void SetUp() override { bed_ = GetParam().make(); }
  void TearDown() override { bed_.reset(); }
  ImBed& bed() { return *bed_; }

 private:
  std::unique_ptr<ImBed> bed_;
};

std::string bedName(const ::testing::TestParamInfo<ImBedKind>& info);
// Test names and failures show the bed's name.
void PrintTo(const ImBedKind& kind, std::ostream* out);

}  // namespace qzv::test
