/*
 * Sets up the group member list with role 0 and the everyRow rule.
 */
#include "social/ChatGroupBoard_iPhone.h"

namespace qzv {

ChatGroupBoard_iPhone::ChatGroupBoard_iPhone(Application& app, std::string gid)
    : GroupMemberBoard_iPhone(app, std::move(gid), 0, GroupMemberSections::Rules::everyRow, false) {
  declareClass(declaredClass);
}

}  // namespace qzv
