// Registers what market brings: its template folder "market" and its
// template cell classes, its server area (WearsController), the openers of
// the photo viewer, the product page and a seller's products, and, where no
// subsystem registered one yet, titled placeholder pages for a member's
// page, a group's page, the group list and the member's own products.
// Called once per Application at start-up, from app/ and by test fixtures.
// Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerMarket(Application& app);

}  // namespace qzv
