/*
 * Checks how BuildSettings layers its sources and refuses bad ones. Built-in defaults lie at the
 * bottom, the file named by the environment goes over them, and the file passed to load goes on
 * top, key by key. The tests write small files into a temporary folder and load them, or build
 * settings straight from Json.
 */
#include "platform/core/BuildSettings.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qzv {
namespace {

// The temporary stream closes at the end of the statement, so the content is written out before a
// test loads the file.
void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path) << content;
}

// The trailing slash of the server address is dropped, and the number 5 is read back as the text
// "5".
TEST(BuildSettingsTest, AFileGivesSomeKeysAndTheRestKeepTheirDefaults) {
  test::TempDir dir;
  writeFile(dir.path() / "local.json", R"({"server": "http://127.0.0.1:9000/", "extra": 5})");
  BuildSettings settings = BuildSettings::load(dir.path() / "local.json");
  EXPECT_EQ(settings.serverBase(), "http://127.0.0.1:9000");
  EXPECT_EQ(settings.text("extra"), "5");
  EXPECT_EQ(settings.text("app_key").size(), 8u);
  EXPECT_EQ(settings.text("push_cert_name"), "qzvOnline");
}

TEST(BuildSettingsTest, CommandLineFileWinsOverTheEnvironment) {
  test::TempDir dir;
  writeFile(dir.path() / "env.json", R"({"app_key": "11111111", "server": "http://env"})");
  writeFile(dir.path() / "cli.json", R"({"app_key": "22222222"})");
  ::setenv("QZV_CONFIG", (dir.path() / "env.json").c_str(), 1);
  // The variable only needs to be set during this call; it is cleared before the checks so that it
  // does not reach later tests. The top file has no server key, so that value still comes from the
  // environment's file.
  BuildSettings settings = BuildSettings::load(dir.path() / "cli.json");
  ::unsetenv("QZV_CONFIG");
  EXPECT_EQ(settings.text("app_key"), "22222222");
  EXPECT_EQ(settings.text("server"), "http://env");
}

TEST(BuildSettingsTest, UnreadableOrMalformedFilesNameTheFile) {
  test::TempDir dir;
  writeFile(dir.path() / "list.json", "[1, 2]");
  writeFile(dir.path() / "broken.json", "{\"server\": ");
  // One file is absent, one is valid JSON but not an object, and one breaks off halfway.
  for (const char* name : {"missing.json", "list.json", "broken.json"}) {
    try {
      BuildSettings::load(dir.path() / name);
      ADD_FAILURE() << name << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(BuildSettings().text("no_such_key"), ConfigError);
}

TEST(BuildSettingsTest, AServerSettingThatIsNoWebAddressIsRefusedByName) {
  test::TempDir dir;
  for (const char* server : {"8080", "[\"http://127.0.0.1\"]", "null", "\"127.0.0.1:8080\"", "\"ftp://host\"",
                             "\"http://\"", "\"https:///path\"", "\"http://a b\"", "\"\""}) {
    SCOPED_TRACE(server);
    // The value goes in without added quotes, so each case supplies its own and can also be a
    // number, a list or null.
    writeFile(dir.path() / "bad.json", std::string("{\"server\": ") + server + "}");
    try {
      BuildSettings::load(dir.path() / "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find("\"server\""), std::string::npos) << error.what();
    }
  }
  for (const char* server : {"http://127.0.0.1:8080", "https://api.example/"}) {
    writeFile(dir.path() / "good.json", std::string("{\"server\": \"") + server + "\"}");
    EXPECT_NO_THROW(BuildSettings::load(dir.path() / "good.json")) << server;
  }
}

// A number given as text is accepted, while a negative one falls back to the default of 4194304
// bytes.
TEST(BuildSettingsTest, TheReplyLimitIsASettingWithAFewMegabytesByDefault) {
  EXPECT_EQ(BuildSettings(Json::object()).maxReplyBytes(), 4u * 1024 * 1024);
  EXPECT_EQ(BuildSettings(Json{{"max_reply_bytes", "1000"}}).maxReplyBytes(), 1000u);
  EXPECT_EQ(BuildSettings(Json{{"max_reply_bytes", -5}}).maxReplyBytes(), 4u * 1024 * 1024);
  EXPECT_EQ(BuildSettings().maxReplyBytes(), 4u * 1024 * 1024);
}

}  // namespace
}  // namespace qzv
