// What the qzv program loads before its main: none of the outside libraries
// that only a later screen uses (they load when that screen first needs them).
#include "generated/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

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
  // QR codes, the scanner, sound, voice encoding, the window and HTTP.
  for (const char* later : {"libqrencode.", "libzbar.", "libsndfile.", "libsamplerate.", "libmp3lame.", "libSDL2",
                            "libcurl"})
    EXPECT_EQ(listing.find(later), std::string::npos) << later << " loads before main";
}

}  // namespace
}  // namespace qzv
