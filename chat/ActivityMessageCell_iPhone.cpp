/*
 * Hands NoticeSummaryCell the "ACTIVITYMESSAGE" signal name and declares this row's own class
 * name.
 */
#include "chat/ActivityMessageCell_iPhone.h"

namespace qzv {

ActivityMessageCell_iPhone::ActivityMessageCell_iPhone(Application& app) : NoticeSummaryCell(app, "ACTIVITYMESSAGE") { declareClass(declaredClass); }

}  // namespace qzv
