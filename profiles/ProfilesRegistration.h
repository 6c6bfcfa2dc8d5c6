// Registers what profiles brings: its template folder "profiles", the cell
// classes of the member pages and the opener of another member's page
// (OpenMemberPage). Called once per Application at start-up, from app/.
// Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerProfiles(Application& app);

}  // namespace qzv
