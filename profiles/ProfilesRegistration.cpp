#include "profiles/ProfilesRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/PendingPageBoard.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerProfiles(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("profiles");
  // Another member's page is not offered yet.
  registerOpener<OpenMemberPage>(app, [](Application& app, const OpenMemberPage&) {
    return Board::make<PendingPageBoard>(app, "个人主页");
  });
}

}  // namespace qzv
