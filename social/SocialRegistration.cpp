#include "social/SocialRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenBlacklist.h"
#include "common/OpenGroupDetail.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "social/BlackBoard_iPhone.h"
#include "social/UserGroupDetailBoard_iPhone.h"

namespace qzv {

void registerSocial(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("social");
  registerOpener<OpenBlacklist>(app, [](Application& app, const OpenBlacklist&) {
    return Board::make<BlackBoard_iPhone>(app);
  });
  registerOpener<OpenGroupDetail>(app, [](Application& app, const OpenGroupDetail& request) {
    auto page = Board::make<UserGroupDetailBoard_iPhone>(app);
    page->setGroupDetail(request.groupDetail);
    return page;
  });
}

}  // namespace qzv
