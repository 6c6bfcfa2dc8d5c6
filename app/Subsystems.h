// Ties the subsystems together at start-up: each registers its layout
// template folder and the openers of the opening contracts it owns. Called
// once per Application before the shell launches (by main, and by the
// tests that run the whole client). Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerSubsystems(Application& app);

}  // namespace qzv
