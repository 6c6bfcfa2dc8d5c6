// Registers what accounts brings: its template folder "accounts" and the
// openers of the e-mail, password change and notification settings pages.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerAccounts(Application& app);

}  // namespace qzv
