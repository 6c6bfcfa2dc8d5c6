// The sample server's profile edits, so that a saved profile shows: an
// accepted "qzv.user.info.edit" keeps the member's edited fields (the
// emotional status and industry as the entries of their lists), and the
// member's own record ("qzv.user.info.get" by "uid") and the edit's reply
// carry them over the data folder's record. An accepted voice or video
// upload of a member number's "uid" keeps its file, served at
// "/uploads/<uid>/<file name>", and the record names it
// ("{{server}}/uploads/..."); an accepted delete empties the record's
// address. Other calls are the folder's.
//
// The edits and files are kept in the SampleStore. Owned by the
// SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

class SampleProfile {
 public:
  using Params = std::multimap<std::string, std::string>;
  // The file parts of a call: part name -> bytes.
  using Files = std::map<std::string, std::string>;
  static constexpr const char* uploadsPath = "/uploads/";

  SampleProfile(const ReplyFolder& replies, SampleStore& store) : replies_(replies), store_(store) {}

  // The reply to `method` when the profile answers it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params, const Files& files = {});

 private:
  // The entry of the list reply of `listMethod` whose `idKey` is `id`.
  std::optional<Json> choice(const char* listMethod, const char* listKey, const char* idKey, const std::string& id) const;

  // An introduction upload or delete; nullopt when `method` is none.
  std::optional<std::string> introduction(const std::string& method, const std::string& uid, const Files& files);
  // The kept edits of member `uid` (record key -> value), under the lock.
  Json editsOf(const std::string& uid);

  const ReplyFolder& replies_;
  SampleStore& store_;
  std::mutex mutex_;
};

}  // namespace qzv
