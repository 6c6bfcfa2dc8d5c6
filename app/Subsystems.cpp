#include "app/Subsystems.h"

#include "shell/ShellOpeners.h"

namespace qzv {

void registerSubsystems(Application& app) { registerShellOpeners(app); }

}  // namespace qzv
