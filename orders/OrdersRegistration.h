// What orders registers at start-up: its template folder and the openers
// of order placing, the address book and the trade-notice list. Called
// once per Application.
#pragma once

namespace qzv {

class Application;

void registerOrders(Application& app);

}  // namespace qzv
