// The sample replies of the sample server: one file per server method in a
// data folder, "<method>.json", with optional variants chosen by request
// parameters, "<method>[<key>=<value>].json" (several bracket pairs must all
// match; the variant matching the most pairs wins). The file's text is the
// reply body as it stands. README.md in the data folder tells the format.
//
// Reads the folder afresh on every call, so replies can be edited while the
// server runs. Any thread.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace qzv {

class ReplyFolder {
 public:
  explicit ReplyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The reply body for `method` given the request's parameters, or nullopt
  // when the folder has no file for that method.
  std::optional<std::string> replyFor(const std::string& method,
                                      const std::multimap<std::string, std::string>& params) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace qzv
