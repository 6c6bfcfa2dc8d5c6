/*
 * Connects the social pages to the rest of the application at start-up: templates, cell classes,
 * one opener for each request type and the reader behind the apply request list. A caller needs
 * only the request type, since the opener registered here picks the board and hands it the
 * request's fields.
 */
#include "social/SocialRegistration.h"

#include "common/ApplyRequestList.h"
#include "common/BoardOpening.h"
#include "common/OpenApplyList.h"
#include "common/OpenBlacklist.h"
#include "common/OpenGiftGroupChooser.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenGroupList.h"
#include "common/OpenMemberGroups.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "social/ApplyViewController.h"
#include "social/BlackBoard_iPhone.h"
#include "social/BlackCell_iPhone.h"
#include "social/ChatGroupBoard_iPhone.h"
#include "social/FindModel.h"
#include "social/GroupEditInfoPhotoCell_iPhone.h"
#include "social/GroupEditInfoTopPhoneCell_iPhone.h"
#include "social/OtherUserGroupBoard_iPhone.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "social/UserGroupInfoDetailsCell_iPhone.h"
#include "social/UserLookDetailCell_iPhone.h"
#include "social/UserPeopleBottomCell_iPhone.h"
#include "social/UserPeopleSearchCell_iPhone.h"

namespace qzv {

void registerSocial(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("social");
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<UserPeopleSearchCell_iPhone>();
  cells.add<UserPeopleBottomCell_iPhone>();
  cells.add<UserGroupInfoDetailsCell_iPhone>();
  cells.add<UserLookDetailCell_iPhone>();
  cells.add<BlackCell_iPhone>();
  cells.add<GroupEditInfoPhotoCell_iPhone>();
  cells.add<GroupEditInfoTopPhoneCell_iPhone>();
  registerOpener<OpenBlacklist>(
      app, [](Application& app, const OpenBlacklist&) { return Board::make<BlackBoard_iPhone>(app); });
  registerOpener<OpenGiftGroupChooser>(app, [](Application& app, const OpenGiftGroupChooser& request) {
    return Board::make<ChatGroupBoard_iPhone>(app, request.gid);
  });
  // The loaded flag is shared by the social pages, and the detail page fetches on appearing only
  // while it is false. It is cleared before the page is made, so a flag left true elsewhere cannot
  // leave a new page without its record.
  registerOpener<OpenGroupDetail>(app, [](Application& app, const OpenGroupDetail& request) {
    app.shared<FindModel>().setLoaded(false);
    auto page = Board::make<UserGroupDetailBoard_iPhone>(app, request.groupDetail);
    // With "message" set, the page's chat button pops back to the chat below instead of pushing a
    // second one.
    if (request.fromGroupChat) page->setIsMessagePush("message");
    return page;
  });
  registerOpener<OpenMemberGroups>(app, [](Application& app, const OpenMemberGroups& request) {
    return Board::make<OtherUserGroupBoard_iPhone>(app, request.uid);
  });
  // The market tab's entry keeps the loaded flag as it is.
  registerOpener<OpenGroupList>(
      app, [](Application& app, const OpenGroupList&) { return Board::make<UserGroupInfoBoard_iPhone>(app); });
  // Unlike the other openers, this one makes no board of its own but returns what shareController
  // gives.
  registerOpener<OpenApplyList>(
      app, [](Application& app, const OpenApplyList&) { return ApplyViewController::shareController(app); });
  // A function is handed over, not the data, so the requests are looked up when the reader runs.
  // It holds app by reference and must not outlive it.
  app.shared<ApplyRequestList>().setReader([&app] { return app.shared<ApplyViewController>().dataSource(); });
}

}  // namespace qzv
