/*
 * Checks how a command line turns into a ClientOptions value, which message a refused one leaves,
 * and where the data folder falls when none is named. A failed parse gives an empty optional and
 * writes its reason into the caller's string, so the tests look at both. The data folder test
 * changes the environment of the whole process and puts it back before it ends.
 */
#include "app/ClientOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qzv {
namespace {

std::optional<ClientOptions> parse(std::vector<std::string> arguments, std::string& error) {
  return ClientOptions::parse(arguments, error);
}

TEST(ClientOptionsTest, ReadsEveryOption) {
  std::string error;
  std::optional<ClientOptions> options =
      parse({"--config", "a.json", "--data", "/tmp/d", "--screen", "480", "--headless", "--screenshot", "s.png"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->configFile, std::filesystem::path("a.json"));
  EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(options->screenHeight, 480);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->screenshot, std::filesystem::path("s.png"));

  // This parse replaces the whole value, so --headless and 480 from the first line must be gone
  // and the defaults, false and 568, show again.
  options = parse({"--script", "tour.script", "--shots", "out"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->script, std::filesystem::path("tour.script"));
  EXPECT_EQ(options->shots, std::filesystem::path("out"));
  EXPECT_FALSE(options->headless);
  EXPECT_EQ(options->screenHeight, 568);
}

TEST(ClientOptionsTest, TheDataFolderDefaultsUnderTheUsersHome) {
  // The value is copied into a string because a later setenv or unsetenv may invalidate the
  // pointer getenv returned. An unset variable becomes nullopt, which restore tells apart from one
  // set to empty text.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  };
  std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("XDG_DATA_HOME", "/srv/share", 1);
  EXPECT_EQ(ClientOptions::defaultDataDir(), std::filesystem::path("/srv/share/qzv"));
  // XDG_DATA_HOME wins while it is set, so it has to go before HOME can decide the folder.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(ClientOptions::defaultDataDir(), std::filesystem::path("/home/someone/.local/share/qzv"));
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

TEST(ClientOptionsTest, RefusesABadCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--screen", "600"}, "--screen takes 568 or 480"},
      {{"--data"}, "--data needs a value"},
      {{"--config", ""}, "--config needs a value"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--screenshot", "s.png"}, "--screenshot needs --headless"},
      {{"--headless", "--screenshot", "s.png", "--script", "t"}, "--screenshot and --script do not go together"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot match by chance.
    std::string error;
    EXPECT_FALSE(parse(c.arguments, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace qzv
