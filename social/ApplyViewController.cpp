#include "social/ApplyViewController.h"

#include "common/InvitationManager.h"
#include "platform/im/ImClient.h"

namespace qzv {

void ApplyViewController::addNewApply(const Json& request) {
  std::string applicant = textAt(request, "username");
  if (applicant.empty()) return;
  int style = static_cast<int>(intAt(request, "applyStyle").value_or(ApplyEntity::friendRequest));
  std::string reason = textAt(request, "applyMessage");

  if (style == ApplyEntity::friendRequest) {
    for (auto it = dataSource_.rbegin(); it != dataSource_.rend(); ++it) {
      if (it->style != style || it->applicantUsername != applicant) continue;
      ApplyEntity earlier = *it;
      earlier.reason = reason;
      dataSource_.erase(std::next(it).base());
      dataSource_.insert(dataSource_.begin(), earlier);
      return;
    }
  }

  ApplyEntity entity;
  entity.applicantUsername = applicant;
  entity.style = style;
  entity.reason = reason;
  ImClient* im = app_.find<ImClient>();
  std::optional<ImLoginInfo> login = im ? im->loginInfo() : std::nullopt;
  if (login) entity.receiverUsername = login->username.text();
  entity.groupId = textAt(request, "groupId");
  entity.groupSubject = textAt(request, "groupname");
  app_.shared<InvitationManager>().addInvitation(entity, entity.receiverUsername);
  dataSource_.insert(dataSource_.begin(), entity);
}

}  // namespace qzv
