/*
 * Gives NoticeSummaryCell the signal to raise and declares the class.
 */
#include "chat/GroupMessageCell_iPhone.h"

namespace qzv {

GroupMessageCell_iPhone::GroupMessageCell_iPhone(Application& app) : NoticeSummaryCell(app, "GROUPMESSAGE") { declareClass(declaredClass); }

}  // namespace qzv
