#include "chat/PayMessageCell_iPhone.h"

namespace qzv {

PayMessageCell_iPhone::PayMessageCell_iPhone(Application& app) : NoticeSummaryCell(app, "PAYMESSAGE") { declareClass(declaredClass); }

}  // namespace qzv
