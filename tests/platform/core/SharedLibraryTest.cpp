// A library opened at first use: the first name that loads is used, and a
// library or function that is not there is a LibraryError that names it,
// never a crash.
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace qzv {
namespace {

constexpr const char* absentLibrary = "libqzv-absent.so.9";

TEST(SharedLibraryTest, TheFirstNameThatLoadsIsUsed) {
  SharedLibrary library{absentLibrary, "libz.so.1"};
  auto version = library.function<decltype(&::zlibVersion)>("zlibVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version()).substr(0, 2), std::string(ZLIB_VERSION).substr(0, 2));
}

TEST(SharedLibraryTest, WhatCannotBeLoadedIsAnErrorNamingIt) {
  struct Case {
    const char* what;
    std::string (*attempt)();
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"no library of the names",
       [] {
         SharedLibrary library{absentLibrary, "libqzv-absent-too.so.1"};
         return std::string("loaded");
       },
       {absentLibrary, "libqzv-absent-too.so.1"}},
      {"a function the library lacks",
       [] {
         SharedLibrary library{"libz.so.1"};
         library.function<void (*)()>("qzvNoSuchFunction");
         return std::string("found");
       },
       {"libz.so.1", "qzvNoSuchFunction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ADD_FAILURE() << "no error: " << c.attempt();
    } catch (const LibraryError& error) {
      for (const std::string& name : c.named) EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace qzv
