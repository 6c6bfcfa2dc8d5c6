#include "social/SocialRegistration.h"

#include "common/ApplyRequestList.h"
#include "common/BoardOpening.h"
#include "common/OpenApplyList.h"
#include "common/OpenBlacklist.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberGroups.h"
#include "common/PendingPageBoard.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "social/ApplyViewController.h"
#include "social/BlackBoard_iPhone.h"
#include "social/BlackCell_iPhone.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "social/UserGroupInfoDetailsCell_iPhone.h"
#include "social/UserLookDetailCell_iPhone.h"
#include "social/UserPeopleBottomCell_iPhone.h"
#include "social/UserPeopleSearchCell_iPhone.h"

namespace qzv {

void registerSocial(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("social");
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<UserPeopleSearchCell_iPhone>("UserPeopleSearchCell_iPhone");
  cells.add<UserPeopleBottomCell_iPhone>("UserPeopleBottomCell_iPhone");
  cells.add<UserGroupInfoDetailsCell_iPhone>("UserGroupInfoDetailsCell_iPhone");
  cells.add<UserLookDetailCell_iPhone>("UserLookDetailCell_iPhone");
  cells.add<BlackCell_iPhone>("BlackCell_iPhone");
  registerOpener<OpenBlacklist>(
      app, [](Application& app, const OpenBlacklist&) { return Board::make<BlackBoard_iPhone>(app); });
  registerOpener<OpenGroupDetail>(app, [](Application& app, const OpenGroupDetail& request) {
    app.shared<FindModel>().setLoaded(false);
    auto page = Board::make<UserGroupDetailBoard_iPhone>(app, request.groupDetail);
    if (request.fromGroupChat) page->setIsMessagePush("message");
    return page;
  });
  // A member's groups are not offered yet.
  registerOpener<OpenMemberGroups>(
      app, [](Application& app, const OpenMemberGroups&) { return Board::make<PendingPageBoard>(app, "群组"); });
  // The request list's screen is not offered yet; its entries are.
  registerOpener<OpenApplyList>(
      app, [](Application& app, const OpenApplyList&) { return Board::make<PendingPageBoard>(app, "申请与通知"); });
  app.shared<ApplyRequestList>().setReader([&app] { return app.shared<ApplyViewController>().dataSource(); });
}

}  // namespace qzv
