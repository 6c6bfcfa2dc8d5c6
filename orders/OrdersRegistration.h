// Registers what orders brings: its template folder "orders" and the opener of
// the trade-notice list.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerOrders(Application& app);

}  // namespace qzv
