// What the market subsystem registers with a client before its screens
// open: its template folder (view_iPhone/templates/market) on the template
// search path, its template cell classes and its server area. Running it
// again changes nothing.
//
// Free function; main-loop thread only.
#pragma once

namespace qzv {

class Application;

void registerMarket(Application& app);

}  // namespace qzv
