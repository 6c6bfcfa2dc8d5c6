/*
 * Adds only its row id, delete id, signal and class name to SwipeEditCell.
 */
#include "chat/MessageEditCell_iPhone.h"

namespace qzv {

MessageEditCell_iPhone::MessageEditCell_iPhone(Application& app) : SwipeEditCell(app, {"chatCell", "delChat", "DELCHAT"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
