// Registers what feed brings: its template folder "feed", its cell
// classes, and the openers of the feed list of everybody (OpenAllFeed), a
// member's feed page (OpenMemberFeed) and the feed notices
// (OpenFeedNotices).
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerFeed(Application& app);

}  // namespace qzv
