#include "social/SocialRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenBlacklist.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "social/BlackBoard_iPhone.h"

namespace qzv {

void registerSocial(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("social");
  registerOpener<OpenBlacklist>(app, [](Application& app, const OpenBlacklist&) {
    return Board::make<BlackBoard_iPhone>(app);
  });
}

}  // namespace qzv
