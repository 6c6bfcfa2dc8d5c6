// Registers what social brings: its template folder "social" and the opener
// of the black list.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerSocial(Application& app);

}  // namespace qzv
