// The files of messages at the server's HTTP file share (XEP-0363): a file
// goes up to the put address of a slot the server handed out, and comes
// down from the share's own address. A file id is the slot's name, so that
// a client only ever fetches from the share of its settings, never from an
// address inside a message. Transfers run on the calling thread through the
// transfer layer's libcurl and wait for their end. Stateless; any thread.
#pragma once

#include "platform/im/ImError.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qzv {

class XmppFileShare {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // `base` is the share's address with a trailing "/", e.g.
  // "http://127.0.0.1:5280/file_share/".
  XmppFileShare(std::string base, std::chrono::milliseconds timeout);

  // The file name every file is kept under; the slot name tells files apart.
  static constexpr const char* fileName = "file";

  // Sends `file` to a slot's put address; transferFailed unless the share
  // answers 200 or 201, fileMissing when the file cannot be read.
  ImFailure put(const std::string& url, const Headers& headers, const std::filesystem::path& file) const;
  // Fetches the file of `fileId` into `destination` (replaced only when
  // the whole file came).
  ImFailure get(const std::string& fileId, const std::filesystem::path& destination) const;
  // The file id of a get address of this share, or nullopt for any other.
  std::optional<std::string> fileIdOf(const std::string& getUrl) const;

 private:
  std::string base_;
  std::chrono::milliseconds timeout_;
};

}  // namespace qzv
