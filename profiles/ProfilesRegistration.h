// Registers what profiles brings: its template folder "profiles".
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerProfiles(Application& app);

}  // namespace qzv
