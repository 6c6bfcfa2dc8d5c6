// What the qzv program does before its first frame: it loads none of the
// outside libraries that only a later screen uses (they load when that
// screen first needs them) and writes nothing the first frame does not need.
#include "app/ClientStart.h"
#include "generated/BuildPaths.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace qzv {
namespace {

// The dynamic loader's list of the objects it maps before main, without
// running the program.
std::string loadedBeforeMain() {
  const std::string command = std::string("LD_TRACE_LOADED_OBJECTS=1 '") + QZV_PROGRAM + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string listing;
  if (!pipe) return listing;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) listing.append(buffer, read);
  return listing;
}

TEST(ProgramStartTest, LibrariesOfLaterScreensAreNotLoadedBeforeMain) {
  const std::string listing = loadedBeforeMain();
  ASSERT_NE(listing.find("libc.so"), std::string::npos) << "no loader listing:\n" << listing;
  // QR codes, the scanner, sound, voice encoding, the window, HTTP, the
  // instant-messaging server's connection with its TLS, the digests and
  // ciphers (signing, caches, stores), and the text libraries (the first
  // frame is a picture) with what they pull in.
  for (const char* later : {"libqrencode.", "libzbar.", "libsndfile.", "libsamplerate.", "libmp3lame.", "libSDL2",
                            "libcurl", "libstrophe.", "libssl.", "libcrypto.", "libpango", "libgobject",
                            "libharfbuzz.", "libfribidi.", "libthai.", "libgio-"})
    EXPECT_EQ(listing.find(later), std::string::npos) << later << " loads before main";
}

TEST(ProgramStartTest, WithoutTheTextLibrariesTheFirstTextEndsTheProgramWithTheLibrarysName) {
  // A file that is no library, found first for the name the client loads.
  test::TempDir libraries, data, shots;
  std::ofstream(libraries.path() / "libpango-1.0.so.0") << "not a library";
  const std::filesystem::path script = data.path() / "fourth-page.txt";
  std::ofstream(script) << "swipe left #banner\nswipe left #banner\nswipe left #banner\nshot fourth-page\n";
  const std::filesystem::path errors = data.path() / "errors.txt";
  const std::string command = "LD_LIBRARY_PATH='" + libraries.path().string() + "' '" + QZV_PROGRAM +
                              "' --headless --data '" + data.path().string() + "' --script '" + script.string() +
                              "' --shots '" + shots.path().string() + "' 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "not the exit of a failed start (134: aborted)";
  EXPECT_NE(test::fileBytes(errors).find("libpango-1.0.so.0"), std::string::npos) << test::fileBytes(errors);
  EXPECT_FALSE(std::filesystem::exists(shots.path() / "fourth-page.png"));
}

// The names of the files made in `folders` and closed after writing in
// `shots` while `arguments` ran to its exit, in the kernel's order.
std::vector<std::string> filesMadeWhileRunning(const std::vector<std::filesystem::path>& folders,
                                               const std::filesystem::path& shots,
                                               const std::vector<std::string>& arguments) {
  std::vector<std::string> names;
  int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0) return names;
  for (const auto& folder : folders) EXPECT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
  EXPECT_GE(inotify_add_watch(watch, shots.c_str(), IN_CLOSE_WRITE), 0);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  int status = -1;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program failed";
  alignas(inotify_event) char buffer[65536];
  for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + length;) {
      auto* event = reinterpret_cast<inotify_event*>(at);
      if (event->mask & IN_Q_OVERFLOW) ADD_FAILURE() << "the kernel dropped events";
      if (event->len) names.emplace_back(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return names;
}

TEST(ProgramStartTest, NothingIsWrittenBeforeTheFirstFrameAndEverythingBeforeExit) {
  test::TempDir data, shots;
  const std::vector<std::filesystem::path> folders = {data.path(), data.path() / "Library", data.path() / "Analytics"};
  for (const auto& folder : folders) std::filesystem::create_directories(folder);
  const std::vector<std::string> made = filesMadeWhileRunning(
      folders, shots.path(),
      {QZV_PROGRAM, "--headless", "--data", data.path().string(), "--screenshot", (shots.path() / "first.png").string()});
  auto position = [&](const std::string& name) { return std::find(made.begin(), made.end(), name) - made.begin(); };
  const auto shot = position("first.png");
  ASSERT_LT(shot, static_cast<std::ptrdiff_t>(made.size())) << "no first frame";
  for (const char* written : {"settings.sqlite", "DeviceToken", "events.jsonl"}) {
    SCOPED_TRACE(written);
    const auto at = position(written);
    EXPECT_LT(at, static_cast<std::ptrdiff_t>(made.size())) << "not written before exit";
    EXPECT_GT(at, shot) << "written before the first frame";
  }
  EXPECT_EQ(std::filesystem::file_size(data.path() / "Library" / "DeviceToken"), 32u);
  EXPECT_GT(std::filesystem::file_size(data.path() / "Analytics" / "events.jsonl"), 0u);
}

TEST(ProgramStartTest, TheStepBeforeTheServicesRunsOnceOnTheNewApplicationBeforeAnyService) {
  test::TempDir data;
  std::string error;
  std::optional<ClientOptions> options = ClientOptions::parse({"--headless", "--data", data.path().string()}, error);
  ASSERT_TRUE(options) << error;
  int runs = 0;
  bool sawInstantMessaging = false;
  auto started = startClient(*options, "qzv-test", Json::object(), [&](Application& app) {
    ++runs;
    sawInstantMessaging = app.find<ImClient>() != nullptr;
  });
  auto* app = std::get_if<std::unique_ptr<Application>>(&started);
  ASSERT_TRUE(app) << "the client did not start";
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(sawInstantMessaging) << "ran after the services";
  EXPECT_NE((*app)->find<ImClient>(), nullptr);
}

}  // namespace
}  // namespace qzv
