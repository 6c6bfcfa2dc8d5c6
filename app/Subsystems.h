// Ties the subsystems together at start-up: registers the openers of the
// opening contracts each subsystem owns. Called once per Application before
// the shell launches (by main, and by the tests that run the whole client).
// Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerSubsystems(Application& app);

}  // namespace qzv
