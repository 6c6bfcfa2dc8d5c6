// Registers what the shell brings: its template folder "shell" and the openers
// of the pages it owns that other subsystems open (settings, agreement, QR
// scanner).
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerShell(Application& app);

}  // namespace qzv
