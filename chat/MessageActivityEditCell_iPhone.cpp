/*
 * Gives SwipeEditCell the content, button and signal names and declares the class.
 */
#include "chat/MessageActivityEditCell_iPhone.h"

namespace qzv {

MessageActivityEditCell_iPhone::MessageActivityEditCell_iPhone(Application& app) : SwipeEditCell(app, {"activityMessage", "delActivityMessage", "DELACTIVITYMESSAGE"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
