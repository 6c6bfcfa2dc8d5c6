// The business values of one server call, collected by an operation while
// its message is sending, in the order the request carries them. An absent
// value is not added, so it is neither signed nor sent; an empty text is a
// value. Also holds the file parts of a multipart upload.
//
// Made and used within one state change; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/net/HttpRequest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qzv {

class BusinessParams {
 public:
  // Adds `key` = `value` unless the value is absent (nullptr) or null.
  // Texts and numbers pass as they are; they travel as text.
  void add(std::string key, const Json* value);
  void add(std::string key, Json value);
  void add(std::string key, const std::optional<std::string>& value);

  // Adds the file at `path` as a file part; a file that cannot be read adds
  // nothing and returns false.
  bool addFile(std::string field, const std::filesystem::path& path, std::string fileName,
               std::optional<std::string> contentType);

  // Refuses the whole request: the message fails with `reason` instead of
  // being sent (a value that cannot travel as its operation needs).
  void refuse(std::string reason) { refusal_ = std::move(reason); }
  const std::optional<std::string>& refusal() const { return refusal_; }

  // The value of `key`, or nullptr when it was not added.
  const Json* find(std::string_view key) const;
  const std::vector<std::pair<std::string, Json>>& values() const { return values_; }
  const std::vector<HttpFilePart>& files() const { return files_; }

 private:
  std::vector<std::pair<std::string, Json>> values_;
  std::vector<HttpFilePart> files_;
  std::optional<std::string> refusal_;
};

}  // namespace qzv
