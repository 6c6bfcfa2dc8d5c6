/*
 * Supplies SwipeEditCell with the ids and delete signal of the trade summary row.
 */
#include "chat/MessagePayEditCell_iPhone.h"

namespace qzv {

MessagePayEditCell_iPhone::MessagePayEditCell_iPhone(Application& app) : SwipeEditCell(app, {"payMessage", "delPayMessage", "DELPAYMESSAGE"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
