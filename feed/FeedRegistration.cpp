#include "feed/FeedRegistration.h"

#include "feed/ActivityMessageBoard_iPhone.h"
#include "common/BoardOpening.h"
#include "common/OpenFeedNotices.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerFeed(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("feed");
  registerOpener<OpenFeedNotices>(app, [](Application& app, const OpenFeedNotices&) { return Board::make<ActivityMessageBoard_iPhone>(app); });
}

}  // namespace qzv
