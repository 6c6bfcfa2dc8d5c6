/*
 * Connects the feed pages to the rest of the program through the Application's shared registries.
 * Other code asks for a page with a request value such as OpenMemberFeed, and the opener
 * registered here builds the board for it. The openers run later, once per request, and prepare
 * the shared ActiveModel or the board's pid where the page depends on it.
 */
#include "feed/FeedRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenAllFeed.h"
#include "common/OpenFeedNotices.h"
#include "common/OpenMemberFeed.h"
#include "feed/ActiveModel.h"
#include "feed/ActivityEditCell_iPhone.h"
#include "feed/ActivityItemCell_iPhone.h"
#include "feed/ActivityMessageBoard_iPhone.h"
#include "feed/FeedOpening.h"
#include "feed/FindActiveBoard_iPhone.h"
#include "feed/FindActiveBottomDetailMorePhotoCell_iPhone.h"
#include "feed/FindActiveBottomDetailPhotoCell_iPhone.h"
#include "feed/FindActiveDetailCell_iPhone.h"
#include "feed/FindActiveDetailMeddleCell_iPhone.h"
#include "feed/FindActiveDetailsBottomCell_iPhone.h"
#include "feed/FindActiveDetailsTopCell_iPhone.h"
#include "feed/UserActiceBoard_iPhone.h"
#include "feed/UserActiceBottomCell_iPhone.h"
#include "feed/UserActiceTopCell_iPhone.h"
#include "feed/UserActiveBottomDetailMorePhotoCell_iPhone.h"
#include "feed/UserActiveBottomDetailPhotoCell_iPhone.h"
#include "feed/UserActivePhotoCell_iPhone.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

namespace {

// Lists name the cell of a row by its class, as FindActiveBoard_iPhone does with its rowClass, so
// a new feed cell used that way has to be added here too.
void addFeedCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<FindActiveDetailCell_iPhone>();
  cells.add<FindActiveBottomDetailMorePhotoCell_iPhone>();
  cells.add<FindActiveBottomDetailPhotoCell_iPhone>();
  cells.add<FindActiveDetailsTopCell_iPhone>();
  cells.add<FindActiveDetailMeddleCell_iPhone>();
  cells.add<FindActiveDetailsBottomCell_iPhone>();
  cells.add<UserActivePhotoCell_iPhone>();
  cells.add<UserActiceTopCell_iPhone>();
  cells.add<UserActiceBottomCell_iPhone>();
  cells.add<UserActiveBottomDetailPhotoCell_iPhone>();
  cells.add<UserActiveBottomDetailMorePhotoCell_iPhone>();
  cells.add<ActivityItemCell_iPhone>();
  cells.add<ActivityEditCell_iPhone>();
}

}  // namespace

void registerFeed(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("feed");
  addFeedCells(app);
  registerOpener<OpenFeedNotices>(
      app, [](Application& app, const OpenFeedNotices&) { return Board::make<ActivityMessageBoard_iPhone>(app); });
  registerOpener<OpenMemberFeed>(app, [](Application& app, const OpenMemberFeed& request) {
    // Anything but an object counts as no user, so the pid alone can still make a minimal one.
    Json user = request.user.is_object() ? request.user : Json();
    if (user.is_null() && !request.pid.empty()) user = Json{{"user_id", request.pid}};
    if (user.is_null()) {
      app.shared<ActiveModel>().setLoaded(false);
      // The cast gives both return statements of the lambda the same type, which its deduced
      // return type requires.
      return std::static_pointer_cast<Board>(Board::make<UserActiceBoard_iPhone>(app));
    }
    // The pid wins over an id already in the user record.
    if (!request.pid.empty()) user["user_id"] = request.pid;
    return FeedOpening::memberFeed(app, user);
  });
  registerOpener<OpenAllFeed>(app, [](Application& app, const OpenAllFeed&) {
    auto feed = Board::make<FindActiveBoard_iPhone>(app);
    // A pid of 0 is not a null value, so the board shows its composer button.
    feed->setPid(Json(0));
    // With the flag clear the board loads page 1 when it appears, whatever an earlier feed page
    // left behind.
    app.shared<ActiveModel>().setLoaded(false);
    return feed;
  });
}

}  // namespace qzv
