// Installs the screens of the phone services in an Application: the
// payment page, the share sheet, the photo picker, the person picker, the
// mail composer and the full-screen movie page, as the presenters the
// services and screens ask. Called once at start-up on the main-loop
// thread, after the window exists.
#pragma once

namespace qzv {

class Application;

void installServicePages(Application& app);

}  // namespace qzv
