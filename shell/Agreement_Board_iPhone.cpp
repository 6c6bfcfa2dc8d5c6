/*
 * Shows the service agreement as a titled page in a WebPageBoard.
 */
#include "shell/Agreement_Board_iPhone.h"

namespace qzv {

Agreement_Board_iPhone::Agreement_Board_iPhone(Application& app) : WebPageBoard(app, "服务协议", "/ClientUser/Agreement.html") { declareClass(declaredClass); }

}  // namespace qzv
