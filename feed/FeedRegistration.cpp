#include "feed/FeedRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenFeedNotices.h"
#include "common/OpenMemberFeed.h"
#include "common/PendingPageBoard.h"
#include "feed/ActivityMessageBoard_iPhone.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerFeed(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("feed");
  registerOpener<OpenFeedNotices>(
      app, [](Application& app, const OpenFeedNotices&) { return Board::make<ActivityMessageBoard_iPhone>(app); });
  // One member's feed page is not offered yet.
  registerOpener<OpenMemberFeed>(
      app, [](Application& app, const OpenMemberFeed&) { return Board::make<PendingPageBoard>(app, "动态"); });
}

}  // namespace qzv
