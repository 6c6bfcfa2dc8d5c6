// Puts the chat's layout templates (view_iPhone/templates/chat of the
// source tree) on the Application's template search path. Called once at
// start-up by the program, and by tests that show chat screens.
#pragma once

namespace qzv {

class Application;

void addChatTemplates(Application& app);

}  // namespace qzv
