// What the store tests do to the files behind a store: damage them between
// two clients, find the copies moved aside, read modes, and run a client in
// a child process that ends without closing anything.
#pragma once

#include "platform/store/Files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qzv::test {

// The files in `folder` whose names start with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

inline void overwrite(const std::filesystem::path& file, const std::string& bytes) {
  ASSERT_FALSE(writeFileAtomically(file, bytes)) << file;
}

// Permission bits of the file (0600 for owner-only).
inline unsigned modeOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return 07777;
  return status.st_mode & 0777;
}

inline bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Runs `client` in a child process that then ends at once, skipping every
// destructor, as a client killed right after its calls returned would. The
// child fails when `client` returns false.
inline void runInClientThatDiesAfterwards(const std::function<bool()>& client) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::_exit(client() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace qzv::test
