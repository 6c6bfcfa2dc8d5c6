// Registers the openers of the pages that the shell owns and other
// subsystems open: the settings page, the agreement page, the QR scanner.
// Called once at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerShellOpeners(Application& app);

}  // namespace qzv
