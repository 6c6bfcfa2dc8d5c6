// Names of the notifications the social pages post among themselves:
// "searchUser" {"user": the picked member record}, posted by the friend
// search once it has closed and answered by the contacts tab; and
// "setupUntreatedApplyCount" (no object), posted each time the request
// list is left.
#pragma once

namespace qzv {

struct SocialNotifications {
  static constexpr const char* searchUser = "searchUser";
  static constexpr const char* setupUntreatedApplyCount = "setupUntreatedApplyCount";
};

}  // namespace qzv
