// Registers what market brings: its template folder "market" and the opener
// of the photo viewer (the framework's PhotoBrowser).
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerMarket(Application& app);

}  // namespace qzv
