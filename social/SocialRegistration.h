// Registers what social brings: its template folder "social" and the openers
// of the black list and the group page.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerSocial(Application& app);

}  // namespace qzv
