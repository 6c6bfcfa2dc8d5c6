/*
 * Connects the profile pages to the application at start-up: their template folder, their cell
 * classes and the opener for another member's page. registerProfiles() is the single entry point
 * and does all three on the shared objects of the given application. Cells can then be created by
 * class name, and code elsewhere can open a member page by sending a request instead of naming the
 * board class.
 */
#include "profiles/ProfilesRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "profiles/CustomUserBoard_iPhone.h"
#include "profiles/CustomUserBottomCell_iPhone.h"
#include "profiles/CustomUserGroupCell_iPhone.h"
#include "profiles/CustomUserGroupDetailCell_iPhone.h"
#include "profiles/CustomUserMarketCell_iPhone.h"
#include "profiles/CustomUserMarketDetailCell_iPhone.h"
#include "profiles/CustomUserTopInfoCell.h"
#include "profiles/PhotoTileCell.h"
#include "profiles/PhotoWallCell.h"
#include "profiles/UserCell_iPhone.h"
#include "profiles/UserEditFeelingCell_iPhone.h"
#include "profiles/UserEditInfoBottomCell.h"
#include "profiles/UserEditInfoPhotoCell_iPhone.h"
#include "profiles/UserEditInfoTopCell_iphone.h"
#include "profiles/UserEditInfoTopPhoneCell_iPhone.h"
#include "profiles/UserEditWorkCell_iPhone.h"
#include "profiles/UserInfoCenterCell_iPhone.h"
#include "profiles/UserInfoTopBottomCell_iPhone.h"
#include "profiles/UserInfoTopOneCell_iPhone.h"

namespace qzv {

namespace {

// Adds the concrete classes only; PhotoTileCell and PhotoWallCell are bases with protected
// constructors and are represented by their subclasses.
void registerCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<UserCell_iPhone>();
  cells.add<UserInfoPhotoCell_iPhone>();
  // The photo row hands its list this tile class by name, so the tile is registered as well as the
  // row; the same holds for the other member's pair below.
  cells.add<UserInfoTopPhotoCell_iPhone>();
  cells.add<UserInfoTopOneCell_iPhone>();
  cells.add<UserInfoCenterCell_iPhone>();
  cells.add<UserInfoTopBottomCell_iPhone>();
  cells.add<CustomUserTopCell_iPhone>();
  cells.add<CustomUserTopPhotoCell_iPhone>();
  cells.add<CustomUserTopInfoCell>();
  cells.add<CustomUserMarketCell_iPhone>();
  cells.add<CustomUserMarketDetailCell_iPhone>();
  cells.add<CustomUserBottomCell_iPhone>();
  cells.add<CustomUserGroupCell_iPhone>();
  cells.add<CustomUserGroupDetailCell_iPhone>();
  cells.add<UserEditInfoPhotoCell_iPhone>();
  cells.add<UserEditInfoTopPhoneCell_iPhone>();
  cells.add<UserEditInfoTopCell_iphone>();
  cells.add<UserEditInfoBottomCell>();
  cells.add<UserEditFeelingCell_iPhone>();
  cells.add<UserEditWorkCell_iPhone>();
}

}  // namespace

void registerProfiles(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("profiles");
  registerCells(app);
  // The opener captures nothing and works with the application and request passed to it. Each
  // request makes a new board for its `uid`, so two requests do not share page state.
  registerOpener<OpenMemberPage>(app, [](Application& app, const OpenMemberPage& request) {
    return Board::make<CustomUserBoard_iPhone>(app, request.uid);
  });
}

}  // namespace qzv
