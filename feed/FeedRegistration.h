// Registers what feed brings: its template folder "feed" and the opener of
// the feed-notice list.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerFeed(Application& app);

}  // namespace qzv
