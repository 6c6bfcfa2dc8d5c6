// The sample server's profile edits, so that a saved profile shows: an
// accepted "qzv.user.info.edit" keeps the member's edited fields (the
// emotional status and industry as the entries of their lists), and the
// member's own record ("qzv.user.info.get" by "uid") and the edit's reply
// carry them over the data folder's record. Other calls are the folder's.
//
// Owned by the SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

class SampleProfile {
 public:
  using Params = std::multimap<std::string, std::string>;

  explicit SampleProfile(const ReplyFolder& replies) : replies_(replies) {}

  // The reply to `method` when the profile answers it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);

 private:
  // The entry of the list reply of `listMethod` whose `idKey` is `id`.
  std::optional<Json> choice(const char* listMethod, const char* listKey, const char* idKey, const std::string& id) const;

  const ReplyFolder& replies_;
  std::mutex mutex_;
  std::map<std::string, Json> edits_;  // by member id: record key -> value
};

}  // namespace qzv
