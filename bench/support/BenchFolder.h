// A fresh temporary folder for a benchmark's files, removed with its
// contents when the object goes away. Owned by the benchmark that made it;
// one thread.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qzv::bench {

class BenchFolder {
 public:
  // Makes "qzv-bench-XXXXXX" in the system's temporary folder; throws
  // std::system_error when it cannot.
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qzv-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qzv::bench
