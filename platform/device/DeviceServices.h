// Installs this machine's implementation of every phone service in an
// Application: notifications, photo library, audio, movies, location and
// geocoding, QR capture, address book, mail, sounds, pasteboard, browser.
// The pages that the services present (pickers, composer) are installed by
// the UI. Called once at start-up on the main-loop thread.
#pragma once

namespace qzv {

class Application;

void installDeviceServices(Application& app);

}  // namespace qzv
