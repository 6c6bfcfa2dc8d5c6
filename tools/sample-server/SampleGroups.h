// The sample server's groups, so that what a member does to groups shows:
// an accepted "qzv.usergroup.item.add" founds a group that leads page 1 of
// the group list and the founder's groups and answers its record read; the
// photo calls ("qzv.group.img.add", ".edit", ".del", ".change") and the
// owner's "qzv.usergroup.item.edit" change the group they name, whose record
// read then shows them. An uploaded photo is served at
// "/uploads/<number>.jpg". A group of the list without a record file of its
// own answers a record made from its summary. Other calls are the folder's.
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

class SampleGroups {
 public:
  using Params = std::multimap<std::string, std::string>;
  static constexpr const char* uploadPath = "/uploads/";

  explicit SampleGroups(const ReplyFolder& replies) : replies_(replies) {}

  // The reply to `method` when the groups answer it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);
  // The JPEG bytes of upload `number`, or nullopt.
  std::optional<std::string> upload(int number);

 private:
  Json folderReply(const std::string& method, const Params& params) const;
  // The record of group `gid` as it stands now (null when there is none);
  // under the lock.
  Json& record(const std::string& gid);
  // A photo record for the uploaded Base64 JPEG `image`; under the lock.
  Json keepUpload(const std::string& image);
  std::string listWithCreated(const std::string& method, const Params& params, const std::string& owner);

  const ReplyFolder& replies_;
  std::mutex mutex_;
  std::map<std::string, Json> records_;  // by group id: the changed and the founded groups
  std::vector<std::string> founded_;     // newest first
  std::map<int, std::string> uploads_;
  int nextUpload_ = 1;
  int nextGroup_ = 901;
};

}  // namespace qzv
