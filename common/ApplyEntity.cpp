#include "common/ApplyEntity.h"

namespace qzv {

Json ApplyEntity::toArchive() const {
  return Json{{"applicantUsername", applicantUsername}, {"applicantNick", applicantNick},
              {"reason", reason},                       {"receiverUsername", receiverUsername},
              {"receiverNick", receiverNick},           {"style", style},
              {"groupId", groupId},                     {"groupSubject", groupSubject}};
}

ApplyEntity ApplyEntity::fromArchive(const Json& archived) {
  ApplyEntity entity;
  entity.applicantUsername = textAt(archived, "applicantUsername");
  entity.applicantNick = textAt(archived, "applicantNick");
  entity.reason = textAt(archived, "reason");
  entity.receiverUsername = textAt(archived, "receiverUsername");
  entity.receiverNick = textAt(archived, "receiverNick");
  entity.style = static_cast<int>(intAt(archived, "style").value_or(friendRequest));
  entity.groupId = textAt(archived, "groupId");
  entity.groupSubject = textAt(archived, "groupSubject");
  return entity;
}

bool ApplyEntity::sameRequestAs(const ApplyEntity& other) const {
  return applicantUsername == other.applicantUsername && groupId == other.groupId &&
         receiverUsername == other.receiverUsername;
}

}  // namespace qzv
