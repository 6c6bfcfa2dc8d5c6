// Registers what chat brings: its template folder "chat" and the opener of
// the conversation screen.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerChat(Application& app);

}  // namespace qzv
