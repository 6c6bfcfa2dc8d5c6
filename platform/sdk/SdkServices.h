// Installs this machine's sharing library (configured from the build
// settings), payment library and analytics in an Application. The pages
// they present (share sheet, payment page) are installed by the UI. Called
// once at start-up on the main-loop thread.
#pragma once

namespace qzv {

class Application;

void installSdkServices(Application& app);

}  // namespace qzv
