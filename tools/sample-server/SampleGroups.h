// The sample server's groups, so that what a member does to groups shows:
// an accepted "qzv.usergroup.item.add" founds a group that leads page 1 of
// the group list and the founder's groups and answers its record read; the
// photo calls ("qzv.group.img.add", ".edit", ".del", ".change") and the
// owner's "qzv.usergroup.item.edit" change the group they name, whose record
// read then shows them; its owner's "qzv.usergroup.item.del" disbands a
// founded group. An uploaded photo is served at
// "/uploads/<number>.jpg". A group of the list without a record file of its
// own answers a record made from its summary. Other calls are the folder's.
// A member added to a group ("qzv.group.member.add") is among its members,
// has the member's role in its record read by that member ("bid") and has
// it among the member's groups; a removed member ("qzv.group.member.del")
// none of these. An application to join ("qzv.audit.group.add") leads the
// owner's applications; the owner's allowing it makes the applicant a
// member. Changed and founded groups, memberships, applications and photos
// are kept in the SampleStore.
//
// Owned by the SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

class SampleGroups {
 public:
  using Params = std::multimap<std::string, std::string>;
  static constexpr const char* uploadPath = "/uploads/";

  SampleGroups(const ReplyFolder& replies, SampleStore& store) : replies_(replies), store_(store) {}

  // The reply to `method` when the groups answer it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);

 private:
  Json folderReply(const std::string& method, const Params& params) const;
  // The record of group `gid` as it stands now (null when there is none);
  // under the lock.
  Json record(const std::string& gid);
  // A photo record for the uploaded Base64 JPEG `image`; under the lock.
  Json keepUpload(const std::string& image);
  // A member joining ("qzv.group.member.add") or leaving; under the lock.
  std::string membership(const std::string& method, const Params& params);
  // An application to join ("qzv.audit.group.add") or the owner's decision
  // on one ("qzv.auditgroup.status.edit"); under the lock.
  std::string application(const std::string& method, const Params& params);
  // The owner's applications first on page 1 of "qzv.auditgrou.msg.get";
  // nullopt when there are none.
  std::optional<std::string> applications(const Params& params);
  std::string listWithCreated(const std::string& method, const Params& params, const std::string& owner);

  const ReplyFolder& replies_;
  SampleStore& store_;
  std::mutex mutex_;
};

}  // namespace qzv
