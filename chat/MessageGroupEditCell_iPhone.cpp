/*
 * Supplies SwipeEditCell with the ids and delete signal of the group-join summary row.
 */
#include "chat/MessageGroupEditCell_iPhone.h"

namespace qzv {

MessageGroupEditCell_iPhone::MessageGroupEditCell_iPhone(Application& app) : SwipeEditCell(app, {"groupMessage", "delGroupMessage", "DELGROUPMESSAGE"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
