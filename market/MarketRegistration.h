// Registers what market brings: its template folder "market" and its
// template cell classes, its server area (WearsController), the opener of
// the photo viewer (the framework's PhotoBrowser), and, where no subsystem
// registered one yet, titled placeholder pages for the product, the
// seller's products, a member's page, a group's page and the group list.
// Called once per Application at start-up, from app/ and by test fixtures.
// Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerMarket(Application& app);

}  // namespace qzv
