#include "platform/device/SpawnSystemBrowser.h"

#include "platform/device/AtomicFile.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

class SystemBrowserTest : public ::testing::Test {
 protected:
  // A stand-in browser command that writes its arguments, one a line, next to itself.
  std::string recordingCommand(int exitCode) {
    // The exit code is part of the name, so commands with different codes keep separate scripts
    // and .args files.
    auto script = app.dataDir() / ("browser-" + std::to_string(exitCode));
    // One line per argument means that an address split in two would show up as two lines. The
    // script writes before it exits, so the record exists for failing codes too.
    test::MediaFixtures::writeText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\nexit " +
                                               std::to_string(exitCode) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }
  // Puts openUrl's own answer in `accepted` and returns what the callback said. If no callback
  // comes within ten seconds the expectation fails and "no report" is returned, so an empty
  // optional is never read.
  std::pair<bool, std::string> open(SpawnSystemBrowser& browser, const std::string& address, bool& accepted) {
    std::optional<std::pair<bool, std::string>> report;
    accepted = browser.openUrl(address, [&](bool opened, const std::string& error) { report = {opened, error}; });
    EXPECT_TRUE(app->loop().runUntil([&] { return report.has_value(); }, seconds(10)));
    return report.value_or(std::pair{false, std::string("no report")});
  }
  test::TestApp app;
};

TEST_F(SystemBrowserTest, OnlyWellFormedHttpHttpsAndMailtoAddressesOpen) {
  SpawnSystemBrowser browser(app.app(), "/bin/true");
  // The accepted rows show that the scheme is matched in either case. The refused ones cover other
  // schemes, a missing slash, host or recipient, white space inside the address, and a leading
  // dash, which a command could take for an option.
  struct Case {
    const char* address;
    bool opens;
  } cases[] = {
      {"http://127.0.0.1:8080/tracking.html?type=sf&postid=1", true},
      {"HTTPS://m.qzv.example/", true},
      {"mailto:service@qzv.example?body=%E6%AD%A3%E6%96%87!", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/x", false},
      {"http:/missing-slash", false},
      {"http:///no-host", false},
      {"http://example.com/a b", false},
      {"http://example.com/\nline", false},
      {"-http://example.com", false},
      {"mailto:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser.canOpen(c.address), c.opens) << c.address;
  }
  // Starts as true so that the false below can only come from openUrl.
  bool accepted = true;
  auto refused = open(browser, "javascript:alert(1)", accepted);
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(refused.first);
  EXPECT_FALSE(browser.requests().back().opened);
}

TEST_F(SystemBrowserTest, TheAddressIsTheCommandsOneArgumentWithoutAShell) {
  std::string command = recordingCommand(0);
  SpawnSystemBrowser browser(app.app(), command);
  // Full of characters a shell would act on. ${IFS} would expand to white space there, which gets
  // round the rule that an address holds no literal blank.
  std::string address = "http://example.com/a?x=1&y=;touch${IFS}pwned;`id`|cat>pwned";
  bool accepted = false;
  auto report = open(browser, address, accepted);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(report.first) << report.second;
  // A single line equal to the address shows one argument with nothing expanded.
  EXPECT_EQ(AtomicFile::read(command + ".args").value(), address + "\n");
  // A shell would create the file in its working directory, so both the data folder and the test's
  // own directory are searched.
  EXPECT_FALSE(std::filesystem::exists(app.dataDir() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  ASSERT_EQ(browser.requests().size(), 1u);
  EXPECT_TRUE(browser.requests()[0].opened);
}

TEST_F(SystemBrowserTest, AFailingOrMissingBrowserIsReportedAsNotOpened) {
  // The command starts, so the address is accepted; only its exit code 3 turns the report into a
  // failure.
  SpawnSystemBrowser failing(app.app(), recordingCommand(3));
  bool accepted = false;
  auto report = open(failing, "https://m.qzv.example/", accepted);
  EXPECT_TRUE(accepted);
  EXPECT_FALSE(report.first);
  EXPECT_FALSE(failing.requests().back().opened);

  SpawnSystemBrowser missing(app.app(), "qzv-no-such-browser");
  // With no command to start, openUrl itself says no, yet the callback still runs and carries the
  // reason.
  report = open(missing, "https://m.qzv.example/", accepted);
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(report.first);
  EXPECT_NE(report.second.find("no system browser"), std::string::npos);
  ASSERT_EQ(missing.requests().size(), 1u);
  EXPECT_EQ(missing.requests()[0].address, "https://m.qzv.example/");
}

}  // namespace
}  // namespace qzv
