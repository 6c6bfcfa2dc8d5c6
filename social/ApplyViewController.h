// The list of incoming instant-messaging requests that the application
// delegate files (friend requests and applications to join the member's
// groups), newest first, with each new request also kept in the request
// store of the signed-in account. Until the request screen is built this is
// the list alone; nothing shows it.
//
// One per Application (app.shared<ApplyViewController>()). Main-loop thread only.
#pragma once

#include "common/ApplyEntity.h"
#include "platform/core/Application.h"
#include "platform/core/Json.h"

#include <vector>

namespace qzv {

class ApplyViewController {
 public:
  explicit ApplyViewController(Application& app) : app_(app) {}
  ApplyViewController(const ApplyViewController&) = delete;
  ApplyViewController& operator=(const ApplyViewController&) = delete;

  // Files one request {"username", "applyStyle", "applyMessage", "title",
  // and for groups "groupId", "groupname"}. Ignored when it has no non-empty
  // "username". A repeated friend request from the same applicant gives the
  // earlier entry the new message and moves it to the top, without storing
  // it again; any other request is stored under the signed-in
  // instant-messaging name and put at the top.
  void addNewApply(const Json& request);

  // The requests, newest first.
  const std::vector<ApplyEntity>& dataSource() const { return dataSource_; }

 private:
  Application& app_;
  std::vector<ApplyEntity> dataSource_;
};

}  // namespace qzv
