/*
 * Supplies only the title and server path; WebPageBoard does the rest.
 */
#include "shell/Introduce_Board_iPhone.h"

namespace qzv {

Introduce_Board_iPhone::Introduce_Board_iPhone(Application& app) : WebPageBoard(app, "功能介绍", "/ClientUser/Intro.html") { declareClass(declaredClass); }

}  // namespace qzv
