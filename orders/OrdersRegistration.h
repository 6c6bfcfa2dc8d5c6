// What orders registers at start-up: its template folder and the openers
// of order placing, the address book and, while no other subsystem
// registers one, the checkout's stand-in, and the trade-notice list. Called once per Application,
// after payment.
#pragma once

namespace qzv {

class Application;

void registerOrders(Application& app);

}  // namespace qzv
