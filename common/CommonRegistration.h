// Registers the template folder "common" of the list loaders.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerCommon(Application& app);

}  // namespace qzv
